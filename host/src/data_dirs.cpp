/*
 * Joins each GLib XDG base folder with the identifier and creates that folder, with its parents,
 * readable only by the owner (0700).
 */
#include "data_dirs.h"

#include <glib.h>

namespace veltrix {

namespace {

std::string folderIn(const char* base, const char* identifier) {
  gchar* path = g_build_filename(base, identifier, nullptr);
  std::string result(path);
  g_free(path);
  g_mkdir_with_parents(result.c_str(), 0700);
  return result;
}

}  // namespace

DataDirectories dataDirectoriesFor(const char* identifier) {
  return {folderIn(g_get_user_data_dir(), identifier), folderIn(g_get_user_cache_dir(), identifier)};
}

}  // namespace veltrix
