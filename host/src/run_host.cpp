/*
 * Runs the host in a fixed order. It names the program, builds the context and stops the process
 * if that fails, then initialises GTK and creates the main window with the given URL opener. It
 * then runs the set-up hook and loops until the window is destroyed.
 */
#include "run_host.h"

#include "app_context.h"
#include "fatal.h"
#include "setup_hook.h"

#include <gtk/gtk.h>

#include <string>

namespace veltrix {

int runHost(const HostOptions& options) {
  g_set_prgname(kIdentity.packageName);
  g_set_application_name(kIdentity.productName);

  std::string error;
  std::optional<AppContext> context = buildAppContextOnStartupThread(&error);
  if (!context) fatalStop("创建生成的上下文失败", error);

  // No argv: the application takes no command-line options.
  if (!gtk_init_check(nullptr, nullptr)) fatalStop("运行应用失败", "无法打开显示");
  std::unique_ptr<MainWindow> window = MainWindow::create(*context, options.openUrl);
  if (!window) fatalStop("运行应用失败", "无法创建窗口 main");
  runSetupHook(window.get());

  // Destroying the window quits the loop. gtk_main then returns, and the window object is released
  // before the exit code 0.
  g_signal_connect(window->window(), "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  if (options.started) options.started(*window);
  gtk_main();
  window.reset();
  return 0;
}

}  // namespace veltrix
