/*
 * Builds the main window in three layers. First, a web context with persistent per-user storage
 * and the preferred languages, which also serves the page scheme when pages are embedded. Second,
 * a user content manager that carries the page scripts and the openUrl channel. Third, a WebKit
 * view inside a GTK toplevel sized from the window definition. create loads the start URI, shows
 * the window and hands back an object that owns extra references to both widgets. The object is
 * the signals' user data, so the destructor disconnects them before it releases anything.
 * decidePolicy drops new-window requests and file: navigations.
 */
#include "main_window.h"

#include "data_dirs.h"
#include "page_scheme.h"
#include "page_scripts.h"
#include "web_languages.h"
#include "window_icon.h"

#include <cstdio>
#include <string>
#include <vector>

namespace veltrix {

namespace {

WebKitWebContext* createWebContext(const AppContext& context) {
  // Persistent, never ephemeral: local storage and IndexedDB must survive a restart.
  DataDirectories dirs = dataDirectoriesFor(context.identity.identifier);
  // The context keeps its own reference to the data manager, so the local reference is dropped
  // right after.
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", dirs.data.c_str(), "base-cache-directory", dirs.cache.c_str(), nullptr);
  WebKitWebContext* web = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  std::vector<std::string> languages = webLanguages();
  std::vector<const char*> list;
  for (const auto& language : languages) list.push_back(language.c_str());
  // The language list must end in a null pointer. Its entries point into languages, which must
  // stay alive until the call returns.
  list.push_back(nullptr);
  webkit_web_context_set_preferred_languages(web, list.data());
  // Only embedded builds register the scheme; with a development server the table is not used.
  if (context.pages.embedded) registerPageScheme(web, context.pages, *context.table);
  return web;
}

bool isFileUri(const char* uri) { return uri && g_ascii_strncasecmp(uri, "file:", 5) == 0; }

}  // namespace

MainWindow::MainWindow(const AppContext& context) : context_(context) {}

std::unique_ptr<MainWindow> MainWindow::create(const AppContext& context, UrlOpener opener) {
  std::unique_ptr<MainWindow> self(new MainWindow(context));
  const WindowDefinition& def = context.window;

  WebKitWebContext* web = createWebContext(context);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitSettings* settings = webkit_settings_new();
  // The scripts go into the content manager before the view is built from it.
  addPageScripts(content, context.pages);
  self->view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web, "user-content-manager",
                                             content, "settings", settings, nullptr));
  // The view now holds the settings and the web context, so the local references can go.
  g_object_unref(settings);
  g_object_unref(web);
  if (!self->view_) {
    g_object_unref(content);
    return nullptr;
  }
  // The new view is a floating widget. Sinking the reference gives MainWindow an owned reference,
  // so adding the view to the window does not take it over.
  g_object_ref_sink(self->view_);
  // The channel takes its own reference on the content manager, so the local one is dropped next.
  self->openUrl_ = std::make_unique<OpenUrlChannel>(content, self->view_, context.pages, std::move(opener));
  g_object_unref(content);

  self->window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  // Returning here destroys self, whose destructor still cleans up the view and the channel.
  if (!self->window_) return nullptr;
  // The extra reference keeps window_ valid until the destructor destroys and releases it.
  g_object_ref(self->window_);
  gtk_window_set_title(self->window_, def.title);
  gtk_window_set_default_size(self->window_, def.width, def.height);
  gtk_window_set_resizable(self->window_, def.resizable);
  gtk_window_set_decorated(self->window_, def.decorated);
  if (def.centred) gtk_window_set_position(self->window_, GTK_WIN_POS_CENTER);
  // The minimum sits on the view, so it is the page area that cannot shrink below it.
  gtk_widget_set_size_request(GTK_WIDGET(self->view_), def.minWidth, def.minHeight);
  applyWindowIcon(self->window_);
  gtk_container_add(GTK_CONTAINER(self->window_), GTK_WIDGET(self->view_));

  // self.get() is the user data that g_signal_handlers_disconnect_by_data matches in the
  // destructor.
  g_signal_connect(self->view_, "load-changed", G_CALLBACK(loadChanged), self.get());
  g_signal_connect(self->view_, "decide-policy", G_CALLBACK(decidePolicy), self.get());
  webkit_web_view_load_uri(self->view_, context.pages.startUri.c_str());
  gtk_widget_show_all(GTK_WIDGET(self->window_));
  gtk_widget_grab_focus(GTK_WIDGET(self->view_));
  return self;
}

MainWindow::~MainWindow() {
  // Disconnecting first means no handler runs against a half-destroyed object.
  if (view_) g_signal_handlers_disconnect_by_data(view_, this);
  // The channel goes before the widgets; it unregisters itself from the content manager it still
  // references.
  openUrl_.reset();
  if (window_) {
    // Destroying the window detaches the view, which stays alive through view_'s own reference
    // until the last step.
    gtk_widget_destroy(GTK_WIDGET(window_));
    g_object_unref(window_);
  }
  if (view_) g_object_unref(view_);
}

void MainWindow::loadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  const char* uri = webkit_web_view_get_uri(view);
  std::fprintf(stderr, "[Host] 页面已加载: %s\n", uri ? uri : "");
  std::fflush(stderr);
}

// The host opens no second window: outside links with target "_blank" reach the default browser through
// the link handler, everything else asking for a new window is dropped. A file dropped on the window would
// otherwise replace the application with that file.
gboolean MainWindow::decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                  gpointer) {
  // Ignoring the decision and returning TRUE marks it handled; returning FALSE leaves the default
  // behaviour to WebKit.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    if (isFileUri(webkit_uri_request_get_uri(request))) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace veltrix
