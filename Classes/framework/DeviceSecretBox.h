#pragma once

#include <string>

// Seals short secrets (the account password) for the user-defaults store with a key that never
// leaves this device: a random 32-byte key in the writable folder, readable by the app alone (mode
// 0600), created the first time something is sealed. Each sealed text carries its own random nonce
// and an authenticator, so a damaged value, or one sealed on another device, fails to open instead of
// giving wrong text. Nothing here logs a secret. Drawing thread only.
class DeviceSecretBox
{
public:
    static constexpr const char* kKeyFileName = "device_secret.key";
    // Sealed texts start with this; anything else is a value from before sealing existed.
    static constexpr const char* kSealedPrefix = "sbx1:";

    // The stored form of a secret. False, leaving `sealed` untouched, when no key could be had.
    static bool seal(const std::string& secret, std::string& sealed);
    // The secret back. False for a damaged value, one sealed under another key, or when there is no
    // key yet; `secret` is then left empty.
    static bool open(const std::string& sealed, std::string& secret);
    static bool isSealed(const std::string& stored);

    // The key file's full path in the current writable folder.
    static std::string keyFilePath();
};
