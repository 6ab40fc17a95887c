// /api/sms/send, /api/sms/verify and /api/auth/phone.
#include <iostream>
#include <regex>

#include "accounts.hpp"
#include "clock.hpp"
#include "crypto.hpp"
#include "router.hpp"
#include "sms_codes.hpp"

namespace veltrix {

namespace {

// Mainland mobile numbers: 1, then 3-9, then nine digits.
std::string checked_phone(const Json& body) {
  // The phone is capped at 20 characters before matching; the pattern then needs exactly 11
  // digits.
  static const std::regex pattern("^1[3-9][0-9]{9}$");
  const std::string phone = required_string(body, "phone", 20);
  if (!std::regex_match(phone, pattern)) throw ApiError("手机号格式不正确");
  return phone;
}

std::string checked_code(const Json& body) {
  static const std::regex pattern("^[0-9]{4}$");
  // Up to 8 characters are read, but only exactly four digits pass.
  const std::string code = required_string(body, "code", 8);
  if (!std::regex_match(code, pattern)) throw ApiError("验证码应为4位数字");
  return code;
}

// Ok returns normally; every other result throws the message the client sees.
void refuse(SmsCodes::Check check) {
  switch (check) {
    case SmsCodes::Check::Ok: return;
    case SmsCodes::Check::Missing: throw ApiError("验证码已失效，请重新获取");
    case SmsCodes::Check::Wrong: throw ApiError("验证码错误");
    case SmsCodes::Check::TooManyTries: throw ApiError("验证码错误次数过多，请重新获取");
    case SmsCodes::Check::NotVerified: throw ApiError("请先验证验证码");
  }
}

ApiReply do_send(const ApiRequest& req, ApiContext& ctx) {
  const Json body = parse_body_object(req);
  const std::string phone = checked_phone(body);
  const auto type = optional_string(body, "type", 20);
  // type may be left out; if given, it must be "login".
  if (type && *type != "login") throw ApiError("不支持的验证码类型");
  // Checked before issue, so without the test setting no code is created and no resend delay
  // starts.
  if (!ctx.settings.sms_log_codes) throw ApiError("短信服务未配置");
  const std::string code = ctx.sms.issue(phone, now_ms());
  // issue returns empty only inside the 60 s resend window.
  if (code.empty()) throw ApiError("发送过于频繁，请稍后再试");
  // Test setting only: the code goes to the log, never into an answer.
  std::cerr << "[sms] code for " << phone << ": " << code << std::endl;
  return success_reply();
}

ApiReply do_verify(const ApiRequest& req, ApiContext& ctx) {
  const Json body = parse_body_object(req);
  const std::string phone = checked_phone(body);
  const std::string code = checked_code(body);
  refuse(ctx.sms.verify(phone, code, now_ms()));
  return success_reply();
}

ApiReply do_phone_sign_in(const ApiRequest& req, ApiContext& ctx) {
  const Json body = parse_body_object(req);
  const std::string phone = checked_phone(body);
  const std::string code = checked_code(body);
  // The code is used up before any database work, so a refused code never creates an account.
  refuse(ctx.sms.consume(phone, code, now_ms()));

  auto c = ctx.db.acquire();
  Transaction tx(*c);
  std::string id;
  {
    auto st = c->query("SELECT id FROM users WHERE phone = ?1", phone);
    if (st.step()) id = st.text(0);
  }
  // An unknown number gets a new account in the same transaction.
  if (id.empty()) {
    id = new_id();
    // For 13800138000 the username becomes 用户8000.
    c->query("INSERT INTO users (id, phone, username, created_at) VALUES (?1, ?2, ?3, ?4)", id, phone,
             "用户" + phone.substr(phone.size() - 4), now_ms())
        .run();
  }
  count_sign_in(*c, id);
  const std::string token = issue_token(*c, id, ctx.settings.token_days);
  record_activity(*c, id, "手机登录");
  // The reply is built inside the transaction, before commit.
  auto reply = signed_in_reply(*c, id, token);
  tx.commit();
  return reply;
}

}  // namespace

void add_sms_routes(Router& router) {
  router.add("POST", "/api/sms/send", kSmallBody, do_send);
  router.add("POST", "/api/sms/verify", kSmallBody, do_verify);
  router.add("POST", "/api/auth/phone", kSmallBody, do_phone_sign_in);
}

}  // namespace veltrix
