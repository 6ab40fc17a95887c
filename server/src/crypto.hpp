// Password hashes (Argon2id), random tokens and identifiers, and digests of stored tokens.
#pragma once

#include <string>
#include <string_view>

namespace veltrix {

// Must run once before any other function here.
bool init_crypto();

std::string hash_password(std::string_view password);
bool verify_password(const std::string& stored_hash, std::string_view password);
// Spends the same effort as a real check, for sign-ins of unknown accounts.
void verify_dummy_password(std::string_view password);

// 256 random bits as 64 hex characters.
std::string new_token();
// 128 random bits as 32 hex characters.
std::string new_id();
// SHA-256 of the text, as hex; the only form in which tokens are stored.
std::string sha256_hex(std::string_view text);
// A uniformly random decimal code of `digits` digits.
std::string random_digits(int digits);
// Equality without early exit, for secrets.
bool equal_secrets(std::string_view a, std::string_view b);

}  // namespace veltrix
