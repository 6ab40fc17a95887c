/*
 * Runs a job on a pthread whose stack size is set through thread attributes, then blocks on join
 * until the job returns.
 */
#include "startup_thread.h"

#include <pthread.h>

namespace veltrix {

namespace {

void* runJob(void* job) {
  (*static_cast<const std::function<void()>*>(job))();
  return nullptr;
}

}  // namespace

bool runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& job) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_t thread;
  bool started = pthread_attr_setstacksize(&attributes, stackBytes) == 0 &&
                 pthread_create(&thread, &attributes, runJob, const_cast<std::function<void()>*>(&job)) == 0;
  pthread_attr_destroy(&attributes);
  if (started) pthread_join(thread, nullptr);
  return started;
}

}  // namespace veltrix
