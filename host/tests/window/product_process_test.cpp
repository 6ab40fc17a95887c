// The product executable itself, as a user starts and ends it.

#include "child_process.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace veltrix::test {
namespace {

TEST(ProductProcess, StopsWithAFailureCodeAndAFatalLineWhenItCannotOpenAWindow) {
  auto env = freshUserFolders();
  env["DISPLAY"] = "";
  env["WAYLAND_DISPLAY"] = "";
  ChildResult run = runChild({VELTRIX_DESKTOP_EXE}, env, 60);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.err.find("[Host] 致命错误: 运行应用失败"), std::string::npos) << run.err;
}

// Closes the window through the window manager (Alt+F4 under openbox) once the main page has loaded.
TEST(ProductProcess, LogsEachLoadedPageAndEndsWhenItsWindowIsClosed) {
  auto env = freshUserFolders();
  const std::string script = R"SH(
exe=$0 log=$1
"$exe" 2>"$log" & app=$!
for i in $(seq 600); do grep -q 'app.html' "$log" && break; sleep 0.1; done
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" --name Veltrix | head -n1)
[ -n "$win" ] && xdotool windowactivate "$win" && sleep 1 && xdotool key --clearmodifiers alt+F4
for i in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then kill "$app"; echo "still running after its window was closed" >&2; fi
wait "$app"; status=$?
cat "$log" >&2
exit $status
)SH";
  gchar* log = nullptr;
  gint fd = g_file_open_tmp("veltrix-product-XXXXXX.log", &log, nullptr);
  close(fd);
  ChildResult run = runChild({"/bin/sh", "-c", script, VELTRIX_DESKTOP_EXE, log}, env, 120);
  g_free(log);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.err.find("[Host] 页面已加载: veltrix://app/index.html"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("[Host] 页面已加载: veltrix://app/app.html"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace veltrix::test
