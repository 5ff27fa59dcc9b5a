#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

// The save-file cipher: AES-256 in ECB mode with PKCS7 padding over the UTF-8 text, as one line of
// standard Base64. It does no RSA. Any AES-256-ECB/PKCS7 tool deciphers a save given the key, e.g.
// `openssl enc -d -aes-256-ecb -K <hex of the key> -base64 -A`.
class RSAEncryption {
public:
    // The key is this many ASCII characters; their bytes are the AES-256 key.
    static constexpr std::size_t kKeyLength = 32;
    static constexpr const char* kKeyVariable = "IDLESHOOTER_SAVE_KEY";
    static constexpr const char* kKeyResource = "Settings/save";

    // The save key of this run, as read by loadKey; empty before.
    static const std::string& key();
    // Reads the save key: the environment variable IDLESHOOTER_SAVE_KEY when it is set, else "saveKey" of
    // the settings resource "Settings/save". A missing key, one that is not a string or of the wrong length
    // is logged (the key itself never is) and gives false; every Encrypt or Decipher without a key argument
    // then fails.
    static bool loadKey(const engine::Resources& resources);
    // Why the last loadKey gave false, naming the setting and the key's length; empty after a success.
    static const std::string& keyProblem();
    static bool keyUsable() { return key().size() == kKeyLength; }

    // What a save file's content says about the key: it deciphers to UTF-8 text; it is whole cipher blocks
    // that the key does not open (their padding is wrong: another key wrote them); or it is damaged (not
    // canonical Base64 of whole blocks, or not UTF-8 once deciphered).
    enum class Opening { Opens, WrongKey, Damaged };
    static Opening Inspect(std::string_view content);

    // Nothing when the key is not kKeyLength characters long.
    static std::optional<std::string> Encrypt(std::string_view content);
    static std::optional<std::string> Encrypt(std::string_view content, std::string_view k);
    // Nothing when the text is not canonical Base64, the cipher bytes do not decipher under the key (wrong
    // length or padding), the result is not UTF-8, or the key is not kKeyLength characters long.
    static std::optional<std::string> Decipher(std::string_view content);
    static std::optional<std::string> Decipher(std::string_view content, std::string_view k);
};
