// Local storage and IndexedDB written in one run of the host are there in the next run.

#include "child_process.h"
#include "harness.h"
#include "run_host.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace veltrix::test {
namespace {

// This runs as an async function body with token declared ahead of it. It stores the token in
// local storage and in an IndexedDB store, and waits for the transaction to complete before
// returning 'written'.
constexpr const char* kWriteBody = R"JS(
  localStorage.setItem('veltrix_host_probe', token);
  const db = await new Promise((resolve, reject) => {
    const open = indexedDB.open('Veltrix_HostProbe', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('probe');
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });
  await new Promise((resolve, reject) => {
    const tx = db.transaction('probe', 'readwrite');
    tx.objectStore('probe').put(token, 'token');
    tx.oncomplete = resolve;
    tx.onerror = () => reject(tx.error);
  });
  db.close();
  return 'written';
)JS";

// Opening at version 1 creates the store when the database is missing, so a lost database gives
// stored null instead of an error.
constexpr const char* kReadBody = R"JS(
  const local = localStorage.getItem('veltrix_host_probe');
  const db = await new Promise((resolve, reject) => {
    const open = indexedDB.open('Veltrix_HostProbe', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('probe');
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });
  const stored = await new Promise((resolve, reject) => {
    const request = db.transaction('probe').objectStore('probe').get('token');
    request.onsuccess = () => resolve(request.result ?? null);
    request.onerror = () => reject(request.error);
  });
  db.close();
  return JSON.stringify({local, stored});
)JS";

struct ChildRun {
  std::string body;
  std::string token;
  bool reported = false;
};

// This is the child's load-changed handler. It acts only once, on the first finished load whose
// address ends in /app.html, because the start page loads first and redirects.
void onLoad(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* run = static_cast<ChildRun*>(data);
  const char* uri = webkit_web_view_get_uri(view);
  if (event != WEBKIT_LOAD_FINISHED || run->reported || !g_str_has_suffix(uri, "/app.html")) return;
  run->reported = true;
  // The token is declared as a quoted literal ahead of the body; for example, token kept-123 gives
  // const token = "kept-123"; followed by the script.
  std::string body = "const token = " + jsString(run->token) + ";\n" + run->body;
  webkit_web_view_call_async_javascript_function(
      view, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer) {
        GError* error = nullptr;
        JSCValue* value =
            webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (value) {
          gchar* text = jsc_value_to_string(value);
          // The parent searches the child's standard output for this prefix.
          std::printf("STORAGE %s\n", text);
          g_free(text);
          g_object_unref(value);
        } else {
          std::printf("STORAGE-ERROR %s\n", error->message);
          g_error_free(error);
        }
        // Flushing ensures the line reaches the pipe before the window closes and the process
        // ends.
        std::fflush(stdout);
        // As the user would: close the window, which ends the run.
        gtk_window_close(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(source))));
      },
      nullptr);
}

}  // namespace

int runStorageChild(const std::string& role) {
  ChildRun run;
  if (role.starts_with("write:")) {
    run.body = kWriteBody;
    // Everything after the six characters of "write:" is the token. Any other role runs the read
    // script.
    run.token = role.substr(6);
  } else {
    run.body = kReadBody;
  }
  // This is a 90-second guard: if the page never reports, the child ends at once with code 3, so
  // the parent sees a non-zero status.
  g_timeout_add_seconds(90, +[](gpointer) -> gboolean { std::_Exit(3); }, nullptr);
  HostOptions options;
  // Opening links does nothing in the child.
  options.openUrl = [](const std::string&) {};
  options.started = [&](MainWindow& window) {
    // run stays on this frame for as long as runHost runs, so the handler's pointer stays valid.
    g_signal_connect(window.view(), "load-changed", G_CALLBACK(onLoad), &run);
  };
  return runHost(options);
}

namespace {

TEST(Persistence, KeepsLocalStorageAndIndexedDbAcrossRestarts) {
  // Both runs share the same fresh folders, so the second run sees only what the first one wrote.
  auto folders = freshUserFolders();
  // The child is this test program itself, found through its own executable link; main dispatches
  // on the --storage-child argument.
  gchar* self = g_file_read_link("/proc/self/exe", nullptr);
  std::string program = self;
  g_free(self);
  // A time-based token differs between runs, so a match cannot come from data left by an earlier
  // run.
  const std::string token = "kept-" + std::to_string(g_get_real_time());

  ChildResult first = runChild({program, "--storage-child=write:" + token}, folders);
  ASSERT_EQ(first.exitStatus, 0) << first.err;
  ASSERT_NE(first.out.find("STORAGE written"), std::string::npos) << first.out << first.err;

  ChildResult second = runChild({program, "--storage-child=read"}, folders);
  ASSERT_EQ(second.exitStatus, 0) << second.err;
  // The read body prints JSON in which both the local and the stored value must equal the token.
  EXPECT_NE(second.out.find("STORAGE {\"local\":\"" + token + "\",\"stored\":\"" + token + "\"}"),
            std::string::npos)
      << second.out << second.err;
  // The stored data must sit in the application's own subfolder under the fresh XDG data folder.
  EXPECT_TRUE(g_file_test((folders["XDG_DATA_HOME"] + "/com.veltrix.desktop").c_str(), G_FILE_TEST_IS_DIR));
}

}  // namespace
}  // namespace veltrix::test
