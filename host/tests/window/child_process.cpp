#include "child_process.h"

#include <glib.h>
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

namespace veltrix::test {

ChildResult runChild(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                     int timeoutSeconds) {
  std::vector<gchar*> args;
  for (const auto& a : argv) args.push_back(const_cast<gchar*>(a.c_str()));
  args.push_back(nullptr);
  gchar** envp = g_get_environ();
  for (const auto& [name, value] : env)
    envp = value.empty() ? g_environ_unsetenv(envp, name.c_str()) : g_environ_setenv(envp, name.c_str(), value.c_str(), TRUE);

  ChildResult result;
  GPid pid;
  gint outFd, errFd;
  GError* error = nullptr;
  if (!g_spawn_async_with_pipes(nullptr, args.data(), envp, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid,
                                nullptr, &outFd, &errFd, &error)) {
    ADD_FAILURE() << "cannot start " << argv[0] << ": " << error->message;
    g_error_free(error);
    g_strfreev(envp);
    return result;
  }
  g_strfreev(envp);

  // A private context, so the child's run does not drive the caller's windows.
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  struct State {
    bool exited = false;
    int status = 0;
    int openPipes = 2;
  } state;
  struct Pipe {
    std::string* sink;
    State* state;
  };
  auto watch = [&](int fd, std::string* sink) {
    GIOChannel* channel = g_io_channel_unix_new(fd);
    g_io_channel_set_encoding(channel, nullptr, nullptr);
    g_io_channel_set_close_on_unref(channel, TRUE);
    GSource* source = g_io_create_watch(channel, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR));
    g_source_set_callback(
        source, G_SOURCE_FUNC(+[](GIOChannel* ch, GIOCondition, gpointer data) -> gboolean {
          auto* pipe = static_cast<Pipe*>(data);
          gchar buffer[4096];
          gsize got = 0;
          GIOStatus status = g_io_channel_read_chars(ch, buffer, sizeof buffer, &got, nullptr);
          pipe->sink->append(buffer, got);
          if (status == G_IO_STATUS_EOF || status == G_IO_STATUS_ERROR) {
            --pipe->state->openPipes;
            return G_SOURCE_REMOVE;
          }
          return G_SOURCE_CONTINUE;
        }),
        new Pipe{sink, &state}, [](gpointer p) { delete static_cast<Pipe*>(p); });
    g_source_attach(source, context);
    g_source_unref(source);
    g_io_channel_unref(channel);
  };
  watch(outFd, &result.out);
  watch(errFd, &result.err);
  GSource* childWatch = g_child_watch_source_new(pid);
  g_source_set_callback(childWatch, G_SOURCE_FUNC(+[](GPid, gint status, gpointer data) {
                          auto* s = static_cast<State*>(data);
                          s->exited = true;
                          s->status = status;
                        }),
                        &state, nullptr);
  g_source_attach(childWatch, context);
  g_source_unref(childWatch);

  gint64 deadline = g_get_monotonic_time() + gint64{timeoutSeconds} * G_USEC_PER_SEC;
  while ((!state.exited || state.openPipes > 0) && g_get_monotonic_time() < deadline)
    if (!g_main_context_iteration(context, FALSE)) g_usleep(5000);
  if (!state.exited) {
    ADD_FAILURE() << argv[0] << " did not finish in " << timeoutSeconds << " s";
    kill(pid, SIGKILL);
    while (!state.exited) g_main_context_iteration(context, TRUE);
  }
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
  g_spawn_close_pid(pid);
  result.exitStatus = WIFEXITED(state.status) ? WEXITSTATUS(state.status) : -1;
  return result;
}

std::map<std::string, std::string> freshUserFolders() {
  gchar* base = g_dir_make_tmp("veltrix-child-XXXXXX", nullptr);
  std::string root = base;
  g_free(base);
  return {{"XDG_DATA_HOME", root + "/data"}, {"XDG_CACHE_HOME", root + "/cache"},
          {"XDG_CONFIG_HOME", root + "/config"}};
}

}  // namespace veltrix::test
