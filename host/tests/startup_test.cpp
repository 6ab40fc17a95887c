/*
 * Tests the start-up thread and the building of the application context from a page source and a
 * page table.
 */
#include "app_context.h"
#include "startup_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <array>
#include <string>
#include <thread>

namespace veltrix {
namespace {

TEST(StartupThread, RunsTheJobOnAnotherThreadWithTheRequestedStackAndWaitsForIt) {
  // The stack sizes are 8 MiB and 16 MiB. The job records its own thread id and its actual stack
  // size through pthread_getattr_np.
  for (std::size_t stack : {std::size_t{8} << 20, std::size_t{16} << 20}) {
    std::thread::id jobThread;
    std::size_t stackSize = 0;
    ASSERT_TRUE(runOnThreadWithStack(stack, [&] {
      jobThread = std::this_thread::get_id();
      pthread_attr_t attributes;
      pthread_getattr_np(pthread_self(), &attributes);
      pthread_attr_getstacksize(&attributes, &stackSize);
      pthread_attr_destroy(&attributes);
    }));
    EXPECT_NE(jobThread, std::this_thread::get_id());
    EXPECT_GE(stackSize, stack);
    // The actual stack must be at least the requested size and less than 1 MiB above it.
    EXPECT_LT(stackSize, stack + (1u << 20));
  }
}

TEST(AppContextBuilding, NeedsAStartPageOnlyWhenThePagesAreEmbedded) {
  const PageSource embedded{true, "veltrix", "app", -1, "veltrix://app/index.html", "veltrix://app/*"};
  const PageSource devServer{false, "http", "localhost", 5173, "http://localhost:5173/", "http://localhost/*"};
  static const char noStart[] = "";
  const std::array<PageEntry, 1> appOnly{{{"/app.html", "text/html", 0, 0, 0}}};
  const PageTable withoutStartPage{appOnly, noStart};

  std::string error;
  // An embedded source must reject a table without "/index.html" and name that path in the error.
  // The development source accepts the same table.
  EXPECT_FALSE(buildAppContext(embedded, withoutStartPage, &error).has_value());
  EXPECT_NE(error.find("/index.html"), std::string::npos);
  EXPECT_TRUE(buildAppContext(devServer, withoutStartPage, &error).has_value());

  // The real start-up path must yield the product identifier and the window title.
  auto product = buildAppContextOnStartupThread(&error);
  ASSERT_TRUE(product.has_value()) << error;
  EXPECT_STREQ(product->identity.identifier, "com.veltrix.desktop");
  EXPECT_STREQ(product->window.title, "曜川 Veltrix — 心象回声");
}

}  // namespace
}  // namespace veltrix
