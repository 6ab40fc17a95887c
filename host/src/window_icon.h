#pragma once
// The window icon, compiled in from host/icons.

#include <gtk/gtk.h>

namespace veltrix {

void applyWindowIcon(GtkWindow* window);

}  // namespace veltrix
