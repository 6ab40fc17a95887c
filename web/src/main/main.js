// Main module of app.html.
console.log('[Init] main module loaded');
