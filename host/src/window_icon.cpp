/*
 * Decodes each entry of the compiled-in icon table into a pixbuf and hands the resulting list to
 * the window.
 */
#include "window_icon.h"

#include "page_table.h"

namespace veltrix {

const PageTable& windowIconTable();  // generated from host/icons

void applyWindowIcon(GtkWindow* window) {
  GList* icons = nullptr;
  const PageTable& table = windowIconTable();
  for (const auto& entry : table.entries()) {
    auto bytes = table.expand(entry);
    // A damaged entry is skipped, and the icons that did decode are still applied.
    if (!bytes) continue;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes->data()), bytes->size(), nullptr) &&
        gdk_pixbuf_loader_close(loader, nullptr)) {
      if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader))
        icons = g_list_append(icons, g_object_ref(pixbuf));
    } else {
      // The loader is still closed when writing failed, so it is never released while open.
      gdk_pixbuf_loader_close(loader, nullptr);
    }
    g_object_unref(loader);
  }
  gtk_window_set_icon_list(window, icons);
  g_list_free_full(icons, g_object_unref);
}

}  // namespace veltrix
