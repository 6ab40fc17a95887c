// Serving the built pages: P, P + ".html", P + "/index.html", else the start page with 200;
// content types by extension; nothing outside the pages folder is ever served.
#include <fstream>

#include "service_fixture.hpp"

namespace veltrix::test {
namespace {

// Creates missing parent folders and writes in binary mode, so the bytes land exactly as given.
void write_file(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class StaticFilesTest : public ServiceTest {
 protected:
  std::filesystem::path pages_dir() const override { return dir_ / "pages"; }
  // Files are written before the base SetUp so they exist when the service starts. The secret
  // files sit beside the pages folder and are reached through one file link and one folder link.
  void SetUp() override {
    const auto pages = dir_ / "pages";
    write_file(pages / "index.html", "START PAGE");
    write_file(pages / "app.html", "MAIN PAGE");
    write_file(pages / "features.html", "FEATURES PAGE");
    write_file(pages / "docs" / "index.html", "DOCS INDEX");
    write_file(pages / "assets" / "app-1a2b3c4d.js", "export const x = 1;");
    write_file(pages / "assets" / "style-1a2b3c4d.css", "body{}");
    write_file(pages / "manifest.webmanifest", "{}");
    write_file(pages / "icons" / "icon-192.png", "\x89PNG");
    write_file(pages / "logo.svg", "<svg/>");
    write_file(pages / "data.bin", "raw");
    write_file(dir_ / "secret.txt", "TOP SECRET");
    write_file(dir_ / "outside" / "inner.txt", "ALSO SECRET");
    std::filesystem::create_symlink(dir_ / "secret.txt", pages / "escape.txt");
    std::filesystem::create_directory_symlink(dir_ / "outside", pages / "linked");
    ServiceTest::SetUp();
  }
  HttpResult get(const std::string& target, const std::string& method = "GET") {
    return http_request(port(), method, target);
  }
};

// The cases check that a query string is ignored and that percent escapes are decoded. They also
// check that "." segments and doubled slashes collapse, and that any missing path, even one with a
// file extension, falls back to the start page.
TEST_F(StaticFilesTest, PathsResolveByTheServingRule) {
  const struct {
    const char* target;
    const char* body;
  } cases[] = {
      {"/", "START PAGE"},
      {"/index.html", "START PAGE"},
      {"/app.html", "MAIN PAGE"},
      {"/app", "MAIN PAGE"},
      {"/features", "FEATURES PAGE"},
      {"/docs", "DOCS INDEX"},
      {"/docs/", "DOCS INDEX"},
      {"/assets/app-1a2b3c4d.js", "export const x = 1;"},
      {"/assets/app-1a2b3c4d.js?v=3", "export const x = 1;"},
      {"/%61pp.html", "MAIN PAGE"},
      {"/./app.html", "MAIN PAGE"},
      {"//app.html", "MAIN PAGE"},
      {"/no/such/page", "START PAGE"},
      {"/inline-init.js", "START PAGE"},
      {"/version.json", "START PAGE"},
  };
  for (const auto& c : cases) {
    const HttpResult r = get(c.target);
    EXPECT_EQ(r.status, 200) << c.target;
    EXPECT_EQ(r.body, c.body) << c.target;
  }
}

TEST_F(StaticFilesTest, ContentTypesFollowTheExtension) {
  const struct {
    const char* target;
    const char* type;
  } cases[] = {
      {"/app", "text/html; charset=utf-8"},
      {"/assets/app-1a2b3c4d.js", "text/javascript; charset=utf-8"},
      {"/assets/style-1a2b3c4d.css", "text/css; charset=utf-8"},
      {"/manifest.webmanifest", "application/manifest+json"},
      {"/icons/icon-192.png", "image/png"},
      {"/logo.svg", "image/svg+xml"},
      {"/data.bin", "application/octet-stream"},
      {"/unknown.js", "text/html; charset=utf-8"},  // the start page
  };
  for (const auto& c : cases) EXPECT_EQ(get(c.target).header("content-type"), c.type) << c.target;
  // A hashed asset is cached for a year as immutable, while a page must be revalidated on every
  // load.
  EXPECT_EQ(get("/assets/app-1a2b3c4d.js").header("cache-control"), "public, max-age=31536000, immutable");
  EXPECT_EQ(get("/app.html").header("cache-control"), "no-cache");
}

TEST_F(StaticFilesTest, NothingOutsideThePagesFolderIsServed) {
  // The attempts reach outside the folder through raw, percent-encoded and backslash forms of
  // "..". Others go through the two links, use an encoded NUL, or use broken percent escapes.
  const char* attempts[] = {
      "/../secret.txt",
      "/../../../../etc/passwd",
      "/%2e%2e/secret.txt",
      "/%2E%2E%2Fsecret.txt",
      "/assets/..%2f..%2fsecret.txt",
      "/docs/../../secret.txt",
      "/..%5csecret.txt",
      "/..\\secret.txt",
      "/escape.txt",
      "/linked/inner.txt",
      "/%00/secret.txt",
      "/%zz",
      "/%",
      "/%2",
  };
  for (const char* target : attempts) {
    const HttpResult r = get(target);
    EXPECT_EQ(r.body.find("SECRET"), std::string::npos) << target;
    EXPECT_EQ(r.body.find("root:"), std::string::npos) << target;
    // Each attempt must end either in 400 or in the start page, and never in file contents from
    // outside.
    EXPECT_TRUE(r.status == 400 || (r.status == 200 && r.body == "START PAGE")) << target << " -> " << r.status;
  }
}

TEST_F(StaticFilesTest, HeadAnswersHeadersOnlyAndOtherMethodsAreRefused) {
  const HttpResult head = get("/features", "HEAD");
  EXPECT_EQ(head.status, 200);
  // 13 is the length of "FEATURES PAGE", the body a GET would carry.
  EXPECT_EQ(head.header("content-length"), "13");
  EXPECT_EQ(head.body, "");
  const HttpResult post = http_request(port(), "POST", "/features", "x");
  EXPECT_EQ(post.status, 405);
  // A refused method gets 405 together with the methods that are allowed.
  EXPECT_EQ(post.header("allow"), "GET, HEAD");
}

}  // namespace
}  // namespace veltrix::test
