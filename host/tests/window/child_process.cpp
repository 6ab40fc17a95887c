/*
 * Spawns a child with a changed environment and collects its standard output, standard error and
 * exit status on a private GLib main context. The constructor attaches two pipe watches and a
 * child watch to that context, but nothing is read until spin iterates it. openPipes_ counts the
 * pipes not yet at end of file, and waiting for exit waits for it to reach zero so trailing output
 * is kept. The destructor kills a running child and drains the context.
 */
#include "child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <functional>

namespace veltrix::test {

namespace {

// Per-watch data that points into the owning ChildProcess. The source's destroy notify frees it.
struct Pipe {
  std::string* sink;
  int* open;
};

gboolean readPipe(GIOChannel* channel, GIOCondition, gpointer data) {
  auto* pipe = static_cast<Pipe*>(data);
  gchar buffer[4096];
  gsize got = 0;
  // Reads whatever is available. The bytes are appended even on end of file or error, so the last
  // chunk is kept.
  GIOStatus status = g_io_channel_read_chars(channel, buffer, sizeof buffer, &got, nullptr);
  pipe->sink->append(buffer, got);
  // At end of file or error, the pipe stops counting as open and its watch is removed.
  if (status == G_IO_STATUS_EOF || status == G_IO_STATUS_ERROR) {
    --*pipe->open;
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env)
    : context_(g_main_context_new()) {
  std::vector<gchar*> args;
  // The argument strings are borrowed from argv, which outlives the spawn call.
  for (const auto& a : argv) args.push_back(const_cast<gchar*>(a.c_str()));
  args.push_back(nullptr);
  gchar** envp = g_get_environ();
  // An empty value removes the variable instead of setting it to empty.
  for (const auto& [name, value] : env)
    envp = value.empty() ? g_environ_unsetenv(envp, name.c_str())
                         : g_environ_setenv(envp, name.c_str(), value.c_str(), TRUE);
  gint outFd, errFd;
  GError* error = nullptr;
  // G_SPAWN_DO_NOT_REAP_CHILD leaves the exited child for the child watch below, which collects
  // its status.
  if (!g_spawn_async_with_pipes(nullptr, args.data(), envp, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid_,
                                nullptr, &outFd, &errFd, &error)) {
    ADD_FAILURE() << "cannot start " << argv[0] << ": " << error->message;
    g_error_free(error);
    // A pid_ of 0 marks a child that never started. The destructor and waitForExit check for it.
    pid_ = 0;
  }
  // The environment copy is freed on both success and failure.
  g_strfreev(envp);
  if (!pid_) return;

  watch(outFd, &out_);
  watch(errFd, &err_);
  // The child watch stores the raw wait status, which exitStatus decodes.
  GSource* exitWatch = g_child_watch_source_new(pid_);
  // The unary + turns the capture-less lambda into the plain function pointer that G_SOURCE_FUNC
  // casts.
  g_source_set_callback(exitWatch, G_SOURCE_FUNC(+[](GPid, gint status, gpointer self) {
                          static_cast<ChildProcess*>(self)->exited_ = true;
                          static_cast<ChildProcess*>(self)->status_ = status;
                        }),
                        this, nullptr);
  g_source_attach(exitWatch, context_);
  g_source_unref(exitWatch);
}

ChildProcess::~ChildProcess() {
  if (pid_ && !exited_) {
    kill(pid_, SIGKILL);
    // After SIGKILL, the destructor waits up to 30 seconds for the child watch to see the exit.
    spin([&] { return exited_; }, 30);
  }
  // The pid is closed only after the wait.
  if (pid_) g_spawn_close_pid(pid_);
  // Drop the remaining sources before the context goes.
  while (g_main_context_iteration(context_, FALSE)) {
  }
  g_main_context_unref(context_);
}

void ChildProcess::watch(int fd, std::string* sink) {
  // The pipe is counted before its watch is attached, so openPipes_ is never low while a pipe is
  // still open.
  ++openPipes_;
  GIOChannel* channel = g_io_channel_unix_new(fd);
  // Unbuffered and non-blocking: a read returns what is there instead of waiting to fill the buffer.
  g_io_channel_set_encoding(channel, nullptr, nullptr);
  g_io_channel_set_buffered(channel, FALSE);
  g_io_channel_set_flags(channel, G_IO_FLAG_NONBLOCK, nullptr);
  // The descriptor is closed when the last reference to the channel goes, which is when the source
  // is destroyed.
  g_io_channel_set_close_on_unref(channel, TRUE);
  GSource* source = g_io_create_watch(channel, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR));
  g_source_set_callback(source, G_SOURCE_FUNC(readPipe), new Pipe{sink, &openPipes_},
                        [](gpointer p) { delete static_cast<Pipe*>(p); });
  g_source_attach(source, context_);
  g_source_unref(source);
  g_io_channel_unref(channel);
}

bool ChildProcess::spin(const std::function<bool()>& done, int timeoutSeconds) {
  // spin iterates without blocking and sleeps 5 ms when nothing was dispatched. It returns false
  // once the monotonic clock passes the deadline with done() still false.
  gint64 deadline = g_get_monotonic_time() + gint64{timeoutSeconds} * G_USEC_PER_SEC;
  while (!done()) {
    if (g_get_monotonic_time() > deadline) return false;
    if (!g_main_context_iteration(context_, FALSE)) g_usleep(5000);
  }
  return true;
}

bool ChildProcess::waitForError(const std::string& text, int timeoutSeconds) {
  // The wait ends early once the child has exited and both pipes are closed, since no more text
  // can arrive. The result then checks the text again.
  return spin([&] { return err_.find(text) != std::string::npos || (exited_ && openPipes_ == 0); },
              timeoutSeconds) &&
         err_.find(text) != std::string::npos;
}

bool ChildProcess::waitForExit(int timeoutSeconds) {
  // Returns false at once for a child that never started.
  return pid_ && spin([&] { return exited_ && openPipes_ == 0; }, timeoutSeconds);
}

int ChildProcess::exitStatus() const {
  // Gives -1 when the child has not exited or was ended by a signal.
  return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

ChildResult runChild(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                     int timeoutSeconds) {
  ChildProcess child(argv, env);
  // The exit status and output are returned even after a timeout. The destructor then kills the
  // child.
  if (child.started() && !child.waitForExit(timeoutSeconds))
    ADD_FAILURE() << argv[0] << " did not finish in " << timeoutSeconds << " s";
  return {child.exitStatus(), child.out(), child.err()};
}

// Creates a fresh temporary directory and returns XDG variables pointing at subfolders of it.
// Passing them as the child's environment gives it its own data, cache and config locations.
std::map<std::string, std::string> freshUserFolders() {
  gchar* base = g_dir_make_tmp("veltrix-child-XXXXXX", nullptr);
  std::string root = base;
  g_free(base);
  return {{"XDG_DATA_HOME", root + "/data"}, {"XDG_CACHE_HOME", root + "/cache"},
          {"XDG_CONFIG_HOME", root + "/config"}};
}

}  // namespace veltrix::test
