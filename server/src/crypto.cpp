/*
 * Wraps libsodium for Argon2id password hashes, random tokens and ids, SHA-256 digests and
 * constant-time comparison. init_crypto must succeed before any other call: it initialises
 * libsodium and starts hashing a fixed dummy password on a background thread.
 * verify_dummy_password later waits for that hash, so sign-ins for unknown accounts do the same
 * Argon2id work as real ones.
 */
#include "crypto.hpp"

#include <sodium.h>

#include <future>
#include <stdexcept>

namespace veltrix {

namespace {

std::string to_hex(const unsigned char* bytes, std::size_t n) {
  // sodium_bin2hex writes a terminating NUL, so the buffer holds 2n+1 characters and is then
  // shrunk to 2n.
  std::string hex(n * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, n);
  hex.resize(n * 2);
  return hex;
}

// Made in the background at start: hashing takes a moment, and the first sign-in with an
// unknown address should not pay for it twice.
std::shared_future<std::string>& dummy_hash_future() {
  // Holds no state until init_crypto assigns it, so dummy_hash depends on init_crypto having run
  // first.
  static std::shared_future<std::string> future;
  return future;
}

// Blocks until the background hash is ready, then returns the same string on every later call.
const std::string& dummy_hash() { return dummy_hash_future().get(); }

}  // namespace

bool init_crypto() {
  if (sodium_init() < 0) return false;
  dummy_hash_future() = std::async(std::launch::async, [] { return hash_password("veltrix-timing-equaliser"); }).share();
  return true;
}

std::string hash_password(std::string_view password) {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_argon2id_str(out, password.data(), password.size(),
                                 crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                 crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("password hashing ran out of memory");
  return out;
}

bool verify_password(const std::string& stored_hash, std::string_view password) {
  // The stored string carries its own algorithm and cost settings; a wrong password or a malformed
  // hash both return false.
  return crypto_pwhash_str_verify(stored_hash.c_str(), password.data(), password.size()) == 0;
}

void verify_dummy_password(std::string_view password) {
  (void)verify_password(dummy_hash(), password);
}

std::string new_token() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  return to_hex(bytes, sizeof bytes);
}

std::string new_id() {
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  return to_hex(bytes, sizeof bytes);
}

std::string sha256_hex(std::string_view text) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  return to_hex(digest, sizeof digest);
}

std::string random_digits(int digits) {
  std::string code;
  // randombytes_uniform(10) gives an unbiased digit 0-9; a zero or negative count returns an empty
  // string.
  for (int i = 0; i < digits; ++i) code.push_back(static_cast<char>('0' + randombytes_uniform(10)));
  return code;
}

bool equal_secrets(std::string_view a, std::string_view b) {
  // Only the lengths can end the comparison early; equal-length inputs are compared in full.
  if (a.size() != b.size()) return false;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace veltrix
