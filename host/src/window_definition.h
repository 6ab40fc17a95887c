#pragma once
// The one window the host opens. Sizes are logical pixels of the inner (page) area.

namespace veltrix {

struct WindowDefinition {
  const char* label;
  const char* title;
  int width, height;
  int minWidth, minHeight;
  bool centred, resizable, decorated;
};

inline constexpr WindowDefinition kMainWindow{
    "main", "曜川 Veltrix — 心象回声", 1280, 800, 900, 600, true, true, true,
};

// Evaluated once, when the start page has first loaded: the window leaves any other page for the main
// page; on app.html itself it does nothing.
inline constexpr const char* kOneTimeRedirectScript =
    "if(!window.location.href.includes('app.html')){window.location.replace('./app.html')}";

}  // namespace veltrix
