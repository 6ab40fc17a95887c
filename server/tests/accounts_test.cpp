// Registration, sign-in, the current user, sign-out, password change, deletion and the
// text-message sign-in, against the running service.
#include <regex>

#include "service_fixture.hpp"

namespace veltrix::test {
namespace {

class AccountsTest : public ServiceTest {};

TEST_F(AccountsTest, RegisteringGivesATokenThatIdentifiesTheNewUser) {
  // The address is sent padded and in mixed case; the user record must show it trimmed and
  // lower-cased.
  const Json reg = call("POST", "/api/auth/register",
                        R"({"email":" Alice@Example.COM ","password":"secret-pass","username":"爱丽丝"})");
  ASSERT_TRUE(reg.find("token")) << reg.dump();
  const std::string token = reg.find("token")->as_string();
  // 32 characters at least.
  EXPECT_GE(token.size(), 32u);  // at least 128 random bits
  const Json* user = reg.find("user");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->find("email")->as_string(), "alice@example.com");
  EXPECT_EQ(user->find("username")->as_string(), "爱丽丝");
  EXPECT_FALSE(user->find("is_admin")->as_bool());
  // The password hash must never appear in a user record.
  EXPECT_FALSE(user->find("password_hash"));

  const Json me = call("GET", "/api/auth/me", "", token);
  ASSERT_TRUE(me.find("user")) << me.dump();
  // The token alone resolves to the same user id.
  EXPECT_EQ(me.find("user")->find("id")->as_string(), user->find("id")->as_string());
}

TEST_F(AccountsTest, SigningInWorksOnlyWithTheRightPasswordAndAnyLetterCaseOfTheAddress) {
  register_account(port(), "bob@example.com", "right-pass");
  struct Case {
    const char* email;
    const char* password;
    bool signs_in;
  };
  // Letter case of the address is ignored, but the password is case-sensitive. An unknown address
  // gets the same answer as a wrong password.
  const Case cases[] = {
      {"bob@example.com", "right-pass", true},
      {"BOB@Example.com", "right-pass", true},
      {"bob@example.com", "wrong-pass", false},
      {"bob@example.com", "Right-pass", false},
      {"nobody@example.com", "right-pass", false},
  };
  for (const auto& c : cases) {
    const Json answer = call("POST", "/api/auth/login",
                             std::string(R"({"email":")") + c.email + R"(","password":")" + c.password + R"("})");
    EXPECT_EQ(answer.find("token") != nullptr, c.signs_in) << c.email << ' ' << c.password << ": " << answer.dump();
    // Every failure, unknown address included, must give the same message.
    if (!c.signs_in) EXPECT_EQ(error_of(answer), "邮箱或密码错误");
  }
}

TEST_F(AccountsTest, AnAddressCanBeRegisteredOnlyOnce) {
  register_account(port(), "carol@example.com");
  const Json again =
      call("POST", "/api/auth/register", R"({"email":"CAROL@example.com","password":"other-pass"})");
  EXPECT_EQ(error_of(again), "该邮箱已注册");
  EXPECT_FALSE(again.find("token"));
}

TEST_F(AccountsTest, RegistrationRefusesBadAddressesAndShortPasswords) {
  struct Case {
    const char* body;
    const char* error;
  };
  // Each bad body maps to exactly one message: bad address shapes, a five-character password, a
  // missing field and a number in place of text.
  const Case cases[] = {
      {R"({"email":"no-at-sign","password":"secret-pass"})", "邮箱格式不正确"},
      {R"({"email":"a@b","password":"secret-pass"})", "邮箱格式不正确"},
      {R"({"email":"a b@example.com","password":"secret-pass"})", "邮箱格式不正确"},
      {R"({"email":"dan@example.com","password":"12345"})", "密码至少6位"},
      {R"({"email":"dan@example.com"})", "缺少字段 password"},
      {R"({"email":"dan@example.com","password":123456})", "字段 password 应为文本"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(call("POST", "/api/auth/register", c.body)), c.error) << c.body;
}

TEST_F(AccountsTest, SigningOutRevokesThatTokenOnly) {
  const Account a = register_account(port(), "erin@example.com");
  // A second sign-in gives a second token for the same account.
  const Json second = call("POST", "/api/auth/login", R"({"email":"erin@example.com","password":"secret-pass"})");
  const std::string other = second.find("token")->as_string();

  EXPECT_TRUE(call("POST", "/api/auth/logout", "", a.token).find("success"));
  EXPECT_EQ(error_of(call("GET", "/api/auth/me", "", a.token)), "登录已过期，请重新登录");
  // A revoked token is refused by other routes as well, not only by /api/auth/me.
  EXPECT_EQ(error_of(call("GET", "/api/brain/state", "", a.token)), "登录已过期，请重新登录");
  EXPECT_TRUE(call("GET", "/api/auth/me", "", other).find("user"));
}

TEST_F(AccountsTest, MissingOrUnknownTokensGetNoUser) {
  const struct {
    const char* token;
    const char* error;
  } cases[] = {{"", "未登录"}, {"0123456789abcdef", "登录已过期，请重新登录"}, {"' OR 1=1 --", "登录已过期，请重新登录"}};
  for (const auto& c : cases) {
    const Json me = call("GET", "/api/auth/me", "", c.token);
    EXPECT_FALSE(me.find("user")) << c.token;
    EXPECT_EQ(error_of(me), c.error) << c.token;
  }
}

TEST_F(AccountsTest, ChangingThePasswordNeedsTheOldOneAndEndsOtherSignIns) {
  const Account a = register_account(port(), "fay@example.com", "first-pass");
  const std::string elsewhere =
      call("POST", "/api/auth/login", R"({"email":"fay@example.com","password":"first-pass"})").find("token")->as_string();

  // A wrong old password and a too-short new one are each refused before the real change.
  EXPECT_EQ(error_of(call("PUT", "/api/auth/password", R"({"oldPassword":"nope-nope","newPassword":"second-pass"})",
                          a.token)),
            "原密码错误");
  EXPECT_EQ(error_of(call("PUT", "/api/auth/password", R"({"oldPassword":"first-pass","newPassword":"short"})",
                          a.token)),
            "密码至少6位");
  const Json changed =
      call("PUT", "/api/auth/password", R"({"oldPassword":"first-pass","newPassword":"second-pass"})", a.token);
  EXPECT_TRUE(changed.find("success")) << changed.dump();

  // After the change, the token used for it stays valid, the other token ends and the old password
  // no longer signs in.
  EXPECT_TRUE(call("GET", "/api/auth/me", "", a.token).find("user")) << "the page that changed it stays signed in";
  EXPECT_FALSE(call("GET", "/api/auth/me", "", elsewhere).find("user")) << "other sign-ins end";
  EXPECT_FALSE(call("POST", "/api/auth/login", R"({"email":"fay@example.com","password":"first-pass"})").find("token"));
  EXPECT_TRUE(call("POST", "/api/auth/login", R"({"email":"fay@example.com","password":"second-pass"})").find("token"));
}

TEST_F(AccountsTest, DeletingTheAccountRemovesItsDataAndItsTokens) {
  const Account a = register_account(port(), "gus@example.com");
  // Stores a brain state first, so the deletion has data to remove.
  call("PUT", "/api/brain/state", R"({"state":{"version":2,"mark":"gus"}})", a.token);
  EXPECT_TRUE(call("DELETE", "/api/auth/delete-account", "", a.token).find("success"));
  EXPECT_FALSE(call("GET", "/api/auth/me", "", a.token).find("user"));
  EXPECT_FALSE(call("POST", "/api/auth/login", R"({"email":"gus@example.com","password":"secret-pass"})").find("token"));

  // The address is free again and the new account starts empty.
  const Account b = register_account(port(), "gus@example.com");
  const Json state = call("GET", "/api/brain/state", "", b.token);
  EXPECT_FALSE(state.find("state")) << state.dump();
}

TEST_F(AccountsTest, ProfileEditsAreCheckedAndShownInTheUserRecord) {
  const Account a = register_account(port(), "hal@example.com");
  const Json ok = call("PUT", "/api/auth/profile",
                       R"({"username":"  Hal  ","avatar_url":"https://img.example/h.png","bio":"<b>hi</b>"})", a.token);
  ASSERT_TRUE(ok.find("user")) << ok.dump();
  EXPECT_EQ(ok.find("user")->find("username")->as_string(), "Hal");
  EXPECT_EQ(ok.find("user")->find("bio")->as_string(), "<b>hi</b>");  // stored as text; the page escapes it

  const struct {
    const char* body;
    const char* error;
  } refused[] = {
      {R"({"username":"   "})", "请输入用户名"},
      {R"j({"username":"x","avatar_url":"javascript:alert(1)"})j", "头像地址必须以 http:// 或 https:// 开头"},
      {R"({"username":"x","bio":5})", "字段 bio 应为文本"},
  };
  for (const auto& c : refused) EXPECT_EQ(error_of(call("PUT", "/api/auth/profile", c.body, a.token)), c.error);
}

TEST_F(AccountsTest, ProfileStatisticsCountSignInsFeatureUseAndTheStoredBrain) {
  const Account a = register_account(port(), "ivy@example.com");
  call("POST", "/api/auth/login", R"({"email":"ivy@example.com","password":"secret-pass"})");
  // The padding makes the whole state {"pad":"…"} exactly 2048 bytes: 2048 minus the 10 bytes of
  // the empty form gives 2038 x's, which the stats show as "2.0 KB".
  const std::string state(2048 - std::string(R"({"pad":""})").size(), 'x');
  call("PUT", "/api/brain/state", R"({"state":{"pad":")" + state + R"("}})", a.token);

  const Json answer = call("GET", "/api/auth/profile/stats", "", a.token);
  const Json* stats = answer.find("stats");
  ASSERT_TRUE(stats) << answer.dump();
  // Two sign-ins: the registration and the login above.
  EXPECT_EQ(stats->find("loginCount")->as_number(), 2);
  EXPECT_EQ(stats->find("daysSinceJoin")->as_number(), 0);
  EXPECT_TRUE(stats->find("brainStats")->find("hasBrain")->as_bool());
  EXPECT_EQ(stats->find("brainStats")->find("sizeFormatted")->as_string(), "2.0 KB");
  const auto& usage = stats->find("usageByFeature")->as_array();
  ASSERT_FALSE(usage.empty());
  for (std::size_t i = 1; i < usage.size(); ++i)
    EXPECT_GE(usage[i - 1].find("count")->as_number(), usage[i].find("count")->as_number()) << "largest first";
  // The brain upload is the most recent activity.
  EXPECT_EQ(stats->find("recentActivity")->as_array().front().find("feature_used")->as_string(), "大脑备份");
}

// Uses default flags, so the test setting for codes is off.
class SmsWithoutGatewayTest : public ServiceTest {};

TEST_F(SmsWithoutGatewayTest, SendingACodeIsRefusedWhenNoGatewayIsConfigured) {
  EXPECT_EQ(error_of(call("POST", "/api/sms/send", R"({"phone":"13800138000","type":"login"})")), "短信服务未配置");
}

class SmsTest : public ServiceTest {
 protected:
  // Turns on the test setting so codes are written to the service log.
  std::vector<std::string> service_flags() const override { return {"--sms-log-codes"}; }
  std::string logged_code(const std::string& phone) const {
    std::smatch m;
    const std::string log = service_->log();
    const std::regex line("\\[sms\\] code for " + phone + ": ([0-9]{4})");
    std::string code;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
      code = (*it)[1];
    return code;
  }
};

TEST_F(SmsTest, APhoneSignInNeedsTheVerifiedCodeWhichNeverAppearsInAnAnswer) {
  const Json sent = call("POST", "/api/sms/send", R"({"phone":"13800138000","type":"login"})");
  EXPECT_TRUE(sent.find("success")) << sent.dump();
  const std::string code = logged_code("13800138000");
  ASSERT_EQ(code.size(), 4u);
  // The code must appear only in the log, never in the answer.
  EXPECT_EQ(sent.dump().find(code), std::string::npos);

  // Any four digits other than the real code will do.
  const std::string wrong = code == "0000" ? "1111" : "0000";
  EXPECT_EQ(error_of(call("POST", "/api/sms/verify", R"({"phone":"13800138000","code":")" + wrong + R"("})")),
            "验证码错误");
  // The right code is refused until verified, and this refusal does not count as a wrong try.
  EXPECT_EQ(error_of(call("POST", "/api/auth/phone", R"({"phone":"13800138000","code":")" + code + R"("})")),
            "请先验证验证码");
  EXPECT_TRUE(call("POST", "/api/sms/verify", R"({"phone":"13800138000","code":")" + code + R"("})").find("success"));
  const Json signed_in = call("POST", "/api/auth/phone", R"({"phone":"13800138000","code":")" + code + R"("})");
  ASSERT_TRUE(signed_in.find("token")) << signed_in.dump();
  EXPECT_EQ(signed_in.find("user")->find("username")->as_string(), "用户8000");
  // The code is used up.
  EXPECT_FALSE(call("POST", "/api/auth/phone", R"({"phone":"13800138000","code":")" + code + R"("})").find("token"));
}

TEST_F(SmsTest, FiveWrongTriesUseUpTheCode) {
  // type is left out here, which the service accepts.
  call("POST", "/api/sms/send", R"({"phone":"13900139000"})");
  const std::string code = logged_code("13900139000");
  const std::string wrong = code == "0000" ? "1111" : "0000";
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(error_of(call("POST", "/api/sms/verify", R"({"phone":"13900139000","code":")" + wrong + R"("})")),
              "验证码错误");
  EXPECT_EQ(error_of(call("POST", "/api/sms/verify", R"({"phone":"13900139000","code":")" + wrong + R"("})")),
            "验证码错误次数过多，请重新获取");
  EXPECT_EQ(error_of(call("POST", "/api/sms/verify", R"({"phone":"13900139000","code":")" + code + R"("})")),
            "验证码已失效，请重新获取");
}

TEST_F(SmsTest, OnlyMainlandMobileNumbersAreAccepted) {
  const struct {
    const char* phone;
    bool accepted;
  } cases[] = {{"13800138000", true}, {"12800138000", false}, {"1380013800", false}, {"+8613800138000", false}};
  for (const auto& c : cases) {
    const Json answer = call("POST", "/api/sms/send", std::string(R"({"phone":")") + c.phone + R"("})");
    // Only the format error counts as a refusal; any other answer counts as acceptance.
    EXPECT_EQ(error_of(answer) != "手机号格式不正确", c.accepted) << c.phone << ": " << answer.dump();
  }
}

}  // namespace
}  // namespace veltrix::test
