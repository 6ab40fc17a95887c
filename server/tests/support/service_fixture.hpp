// A test that runs against its own service: fresh data folder, free port, optional pages.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "http_client.hpp"
#include "service_process.hpp"

namespace veltrix::test {

class ServiceTest : public ::testing::Test {
 protected:
  // Flags for the service; tests override to change settings.
  virtual std::vector<std::string> service_flags() const { return {"--chat-delay-ms", "0"}; }
  virtual std::filesystem::path pages_dir() const { return {}; }

  void SetUp() override {
    service_ = std::make_unique<ServiceProcess>(dir_ / "data", pages_dir(), service_flags());
    service_->start();
  }

  std::uint16_t port() const { return service_->port(); }
  Json call(const std::string& method, const std::string& target, const std::string& body = "",
            const std::string& token = "") const {
    return api_call(port(), method, target, body, token);
  }

  TempDir dir_;
  std::unique_ptr<ServiceProcess> service_;
};

}  // namespace veltrix::test
