/*
 * Turns save texts into one-line Base64 of AES-256 in ECB mode, and back. Encrypting runs the
 * cipher and then Base64; deciphering undoes both and accepts the result only if it is valid
 * UTF-8. loadKey has to run first, because it fills the key shared by Inspect and the overloads
 * without a key argument; with no key stored, those overloads return nothing. Failures come back
 * as empty optionals or an Opening value, and the reason for an unusable key is kept for
 * keyProblem.
 */
#include "state/RSAEncryption.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/files/Resources.h"

namespace {

// The AES block size. PKCS7 adds 1 to 16 bytes, so 10 bytes encrypt to 16, and 16 bytes to 32.
constexpr std::size_t kBlock = 16;
// OpenSSL takes int lengths; a larger text is refused rather than cut.
constexpr std::size_t kMaxInput = INT_MAX - 2 * kBlock;

std::string& storedKey() {
    // Built on the first call, so the order in which static objects are initialised does not
    // matter.
    static std::string key;
    return key;
}

std::string& storedProblem() {
    static std::string problem;
    return problem;
}

const unsigned char* bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::optional<std::string> aes(bool encrypt, std::string_view input, std::string_view key) {
    // OpenSSL receives the key as a bare pointer and reads 32 bytes from it, so the length has to
    // be checked here.
    if (key.size() != RSAEncryption::kKeyLength || input.size() > kMaxInput) return std::nullopt;
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    // One block of room beyond the input holds the padding when encrypting.
    std::string output(input.size() + kBlock, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int tail = 0;
    // EVP_aes_256_ecb pads with PKCS7 by default and checks the padding when deciphering.
    const bool ok =
        context &&
        EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, bytes(key), nullptr, encrypt) == 1 &&
        EVP_CipherUpdate(context.get(), out, &written, bytes(input), static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(context.get(), out + written, &tail) == 1;
    if (!ok) {
        // OpenSSL queues errors per thread; left there, this one could be taken for the failure of
        // a later, unrelated call.
        ERR_clear_error();
        return std::nullopt;
    }
    // Cuts the spare room, and when deciphering also the padding, which the final call leaves out
    // of tail.
    output.resize(static_cast<std::size_t>(written + tail));
    return output;
}

std::string toBase64(std::string_view data) {
    // Four characters for each started group of three bytes, plus the zero byte that
    // EVP_EncodeBlock appends: 16 bytes need 24 + 1. The resize below drops that zero.
    std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes(data),
                                       static_cast<int>(data.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool isBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Canonical one-line Base64 only: groups of four, '=' only as the last one or two characters.
std::optional<std::string> fromBase64(std::string_view text) {
    if (text.size() % 4 != 0 || text.size() > kMaxInput) return std::nullopt;
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // Checked first because EVP_DecodeBlock by itself tolerates white space around the text.
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!isBase64Digit(text[i])) return std::nullopt;
    std::string data(text.size() / 4 * 3, '\0');
    // EVP_DecodeBlock decodes the '=' padding as zero bytes; they are cut below.
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(data.data()), bytes(text),
                                       static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // "TQ==" decodes to 3 bytes, and removing 2 for the padding leaves the single byte "M".
    data.resize(static_cast<std::size_t>(length) - padding);
    return data;
}

// A lead byte has this form when its bits under mask equal bits; the bits outside mask begin the
// code point.
struct Utf8Lead {
    unsigned char mask, bits;
    std::size_t length;
    char32_t least;  // the smallest code point of this length; below it the form is overlong
};
constexpr Utf8Lead kUtf8Leads[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const Utf8Lead* form = nullptr;
        for (const auto& candidate : kUtf8Leads)
            if ((lead & candidate.mask) == candidate.bits) form = &candidate;
        // Rejects a stray continuation byte, which matches no form, and a sequence cut off by the
        // end of the text.
        if (!form || text.size() - i < form->length) return false;
        // For the bytes C3 A9 the lead leaves 3, and the next byte adds six bits: 3 x 64 + 41 =
        // 233, which is U+00E9.
        char32_t code = lead & static_cast<unsigned char>(~form->mask);
        for (std::size_t k = 1; k < form->length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
        if (code < form->least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += form->length;
    }
    return true;
}

}  // namespace

const std::string& RSAEncryption::key() {
    return storedKey();
}

bool RSAEncryption::loadKey(const engine::Resources& resources) {
    std::string& key = storedKey();
    std::string& problem = storedProblem();
    // Clears the last attempt's key and problem, so a failed reload leaves no earlier key in use.
    key.clear();
    problem.clear();
    std::string source;
    std::string fault;
    // A variable that is set wins even when its value is empty or of the wrong length; the
    // settings file is not tried then.
    if (const char* fromEnvironment = std::getenv(kKeyVariable)) {
        key = fromEnvironment;
        source = std::string("the environment variable ") + kKeyVariable;
    } else {
        source = "\"saveKey\" of " + (resources.root() / kKeyResource).string() + ".json";
        if (const auto text = resources.loadText(kKeyResource)) {
            // Parses without exceptions: broken JSON yields a discarded value, which is not an
            // object and so ends as a fault.
            const auto settings = nlohmann::json::parse(*text, nullptr, false);
            if (!settings.is_object())
                fault = "cannot be read: the file is not a JSON object";
            else if (const auto it = settings.find("saveKey"); it != settings.end() && !it->is_string())
                fault = std::string("is not a string but a ") + it->type_name();
            else if (it != settings.end())
                key = it->get<std::string>();
        }
    }
    // The one test for success. The faults above leave the key empty, so they fail here too.
    if (key.size() == kKeyLength) return true;
    if (fault.empty())
        fault = key.empty() ? "is missing or empty"
                            : "is " + std::to_string(key.size()) + " characters long, not " +
                                  std::to_string(kKeyLength);
    problem = "save key: " + source + " " + fault + "; set " + kKeyVariable + ", or \"saveKey\" of " +
              "assets/Settings/save.json, to the " + std::to_string(kKeyLength) +
              "-character key of the saves";
    engine::Log::error(problem + "; save files can be neither written nor read");
    // A key of the wrong length is dropped after its length has gone into the message, so key()
    // returns an empty text.
    key.clear();
    return false;
}

const std::string& RSAEncryption::keyProblem() {
    return storedProblem();
}

std::optional<std::string> RSAEncryption::Encrypt(std::string_view content) {
    return Encrypt(content, key());
}

std::optional<std::string> RSAEncryption::Encrypt(std::string_view content, std::string_view k) {
    const auto cipher = aes(true, content, k);
    if (!cipher) return std::nullopt;
    return toBase64(*cipher);
}

RSAEncryption::Opening RSAEncryption::Inspect(std::string_view content) {
    const auto cipher = fromBase64(content);
    // Cipher text is a whole number of blocks, so any other size is damage whatever the key.
    if (!cipher || cipher->empty() || cipher->size() % kBlock != 0) return Opening::Damaged;
    const auto text = aes(false, *cipher, key());
    // For whole blocks a failed padding check is put down to the key. Padding can also fit by
    // chance under a wrong key; the UTF-8 test then usually fails and the answer is Damaged.
    if (!text) return Opening::WrongKey;
    return isUtf8(*text) ? Opening::Opens : Opening::Damaged;
}

std::optional<std::string> RSAEncryption::Decipher(std::string_view content) {
    return Decipher(content, key());
}

std::optional<std::string> RSAEncryption::Decipher(std::string_view content, std::string_view k) {
    if (k.size() != kKeyLength) return std::nullopt;
    const auto cipher = fromBase64(content);
    if (!cipher) return std::nullopt;
    auto text = aes(false, *cipher, k);
    // The UTF-8 test catches garbage whose padding happened to fit, so it is not handed on as a
    // save text.
    if (!text || !isUtf8(*text)) return std::nullopt;
    return text;
}
