// Everything a connection needs: settings, storage, the /api/ table, the pages and the hub.
#pragma once

#include "database.hpp"
#include "hub.hpp"
#include "page_folder.hpp"
#include "router.hpp"
#include "settings.hpp"
#include "sms_codes.hpp"

namespace veltrix {

struct App {
  explicit App(const Settings& s, const std::string& database_path)
      : settings(s), db(database_path), router(build_router(s)), pages(s.pages_dir) {}

  ApiContext context() { return ApiContext{db, settings, sms}; }

  Settings settings;
  Database db;
  SmsCodes sms;
  Router router;
  PageFolder pages;
  Hub hub;
};

}  // namespace veltrix
