#pragma once
// The window "main": a GTK window holding the web view, on the start page of the page source.

#include "app_context.h"
#include "open_url_channel.h"
#include "url_opener.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

namespace veltrix {

class MainWindow {
 public:
  // Builds the window from the context's definition, shows it and starts loading the start page.
  // Null when GTK or WebKit could not create it.
  static std::unique_ptr<MainWindow> create(const AppContext& context, UrlOpener opener);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  GtkWindow* window() const { return window_; }
  WebKitWebView* view() const { return view_; }
  const AppContext& context() const { return context_; }

 private:
  explicit MainWindow(const AppContext& context);
  static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                               gpointer self);

  const AppContext& context_;
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::unique_ptr<OpenUrlChannel> openUrl_;
};

}  // namespace veltrix
