/*
 * Builds the AppContext from the compiled-in identity, window definition, page source and page
 * table. When pages are embedded, it first checks that the table has /index.html and that the
 * entry expands, so a broken table fails at start-up rather than in the view. The public entry
 * point runs this on a thread with an 8 MiB stack and waits for the result.
 */
#include "app_context.h"

#include "startup_thread.h"

namespace veltrix {

namespace {
constexpr std::size_t kStartupStackBytes = 8u << 20;
}

std::optional<AppContext> buildAppContext(const PageSource& pages, const PageTable& table, std::string* error) {
  if (pages.embedded) {
    const PageEntry* start = table.find("/index.html");
    if (!start) {
      *error = "页面表中没有起始页 /index.html";
      return std::nullopt;
    }
    if (!table.expand(*start)) {
      *error = "页面表中的起始页已损坏";
      return std::nullopt;
    }
  }
  return AppContext{kIdentity, kMainWindow, pages, &table};
}

std::optional<AppContext> buildAppContextOnStartupThread(std::string* error) {
  std::optional<AppContext> context;
  // The lambda writes into context. If the thread cannot be created, context stays empty and only
  // the thread error is reported.
  bool ran = runOnThreadWithStack(kStartupStackBytes, [&] {
    context = buildAppContext(pageSource(), embeddedPageTable(), error);
  });
  if (!ran) *error = "无法创建启动线程";
  return context;
}

}  // namespace veltrix
