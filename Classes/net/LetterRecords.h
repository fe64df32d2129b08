#pragma once

// Wire records of the private letters. The client only reads them; the letter store keeps
// PackageNoReadLetter as its element.

#include <cstdint>
#include <string>

class CBuf;

// One unread-letter thread summary.
struct PackageNoReadLetter
{
    int32_t partnerId = 0;
    uint8_t vipFlag = 0;
    std::string partnerName;
    std::string portrait;
    std::string time;
    std::string content; // the newest letter
    int32_t letterType = 0; // 0 private letter, 3 ignored, other values a system or add-friend notice
    int32_t unreadCount = 0;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// One letter of a private thread.
struct PackageReadLetter
{
    std::string content;
    std::string time;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// A friend request shown as a letter.
struct PackageLetterAddFriend
{
    int32_t playerId = 0;
    std::string partnerName;
    std::string portrait;
    std::string time;
    std::string content;
    int32_t letterType = 0;

    bool ReadBuffer(CBuf* buf, int id = 0);
};
