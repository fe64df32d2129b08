/*
 * Holds the account messages to their wire form in both directions. Response rows pair a message
 * id and an encoded body with a check on the parsed object; request rows pair a builder with the
 * bytes it must produce. Both tables are handed to the suite macros from common/MessageCases.h.
 * The remaining tests cover the two static text builders and then the log, where a captured sink
 * and the global g_lines show whether account data leaks out of parsing or writing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MessageCases.h"
#include "engine/Log.h"
#include "net/AccountMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

// Fills the block with 0xF0, 0xF1, 0xF2 and so on, the cast wrapping past 0xFF. Neighbouring bytes
// differ, so a block written shifted or reversed would not match.
SessionKeyBlock sampleKeyBlock()
{
    SessionKeyBlock block {};
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<uint8_t>(0xF0 + i);
    }
    return block;
}

// Encodes the same block byte by byte with no count in front, which is how the request rows below
// expect it on the wire.
WireEncoder keyBlockBytes()
{
    WireEncoder e;
    for (uint8_t b : sampleKeyBlock()) {
        e.byte(b);
    }
    return e;
}

// Rows are name, message id, body and check. An id may appear more than once, for the different
// shapes its body can take, so the name is what tells such rows apart.
std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        {"TempAccount", 4, WireEncoder().str("g123").str("pw-secret").str("Guest 7").byte(9),
         [](BaseResponse* r) {
             auto* m = as<UserTempResponse>(r);
             // ASSERT_NE leaves only this lambda, which is enough to keep the field checks below
             // from using a null pointer.
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->account, "g123");
             EXPECT_EQ(m->password, "pw-secret");
             EXPECT_EQ(m->nickname, "Guest 7");
         }},
        {"TempAccountEmpty", 4, WireEncoder().str("").str("").str("").byte(0),
         [](BaseResponse* r) {
             auto* m = as<UserTempResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_TRUE(m->account.empty());
             EXPECT_TRUE(m->password.empty());
         }},
        {"LoginOk", 1,
         WireEncoder().byte(1).i32(70001).str("Nick").str("hello there").byte('m').i32(11).i32(12).byte(1).byte(0).byte(1),
         [](BaseResponse* r) {
             auto* m = as<UserLoginResponse>(r);
             ASSERT_NE(m, nullptr);
             // Result 1 is the one value that opens the long body, so the fields below are present
             // only in this row.
             EXPECT_EQ(m->result, 1);
             EXPECT_EQ(m->userId, 70001);
             EXPECT_EQ(m->nickname, "Nick");
             EXPECT_EQ(m->profileText, "hello there");
             EXPECT_EQ(m->sex, 'm');
             // The figures 11 and 12 differ, and so do neighbouring flags (1, 0, 1), so reading
             // two neighbours in the wrong order fails.
             EXPECT_EQ(m->loginFigure1, 11);
             EXPECT_EQ(m->loginFigure2, 12);
             EXPECT_EQ(m->loginFlag1, 1);
             EXPECT_EQ(m->loginFlag2, 0);
             EXPECT_EQ(m->registered, 1);
         }},
        // Any result but 1 ends the body.
        {"LoginRefused", 1, WireEncoder().byte(0),
         [](BaseResponse* r) {
             auto* m = as<UserLoginResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->result, 0);
             // The body ended after the result, so the user id keeps its initial 0.
             EXPECT_EQ(m->userId, 0);
         }},
        {"LoginResultTwo", 1, WireEncoder().byte(2),
         [](BaseResponse* r) { EXPECT_EQ(as<UserLoginResponse>(r)->result, 2); }},
        {"StoreLogin", 257, WireEncoder().i32(1).str("tok").str("acc").str("pw"),
         [](BaseResponse* r) {
             auto* m = as<UserAndroidSdkLoginResponse>(r);
             ASSERT_NE(m, nullptr);
             // The result is a 32-bit value here, while the plain login sends it as one byte.
             EXPECT_EQ(m->result, 1);
             EXPECT_EQ(m->storeToken, "tok");
             EXPECT_EQ(m->account, "acc");
             EXPECT_EQ(m->password, "pw");
         }},
        {"AccountCheck", 13, WireEncoder().boolean(true),
         [](BaseResponse* r) { EXPECT_TRUE(as<AccountCheckResponse>(r)->result); }},
        {"RegisterFailed", 273, WireEncoder().boolean(true).str("name taken"),
         [](BaseResponse* r) {
             auto* m = as<UserRegMemberResponse>(r);
             ASSERT_NE(m, nullptr);
             // The leading flag means failure when true, and then just a message follows; account,
             // password and id are not on the wire.
             EXPECT_TRUE(m->failed);
             EXPECT_EQ(m->message, "name taken");
             EXPECT_TRUE(m->account.empty());
         }},
        {"RegisterOk", 273, WireEncoder().boolean(false).str("a@b.c").str("pw2").i32(4242),
         [](BaseResponse* r) {
             auto* m = as<UserRegMemberResponse>(r);
             ASSERT_NE(m, nullptr);
             // With the flag false the body carries account, password and user id instead, and the
             // message stays empty.
             EXPECT_FALSE(m->failed);
             EXPECT_EQ(m->account, "a@b.c");
             EXPECT_EQ(m->password, "pw2");
             EXPECT_EQ(m->userId, 4242);
             EXPECT_TRUE(m->message.empty());
         }},
        {"PasswordChanged", 0,
         WireEncoder().str("acc").str("newpw").str("Nick").byte('f').str("p1.png").strings8({"a.png", "b.png"}),
         [](BaseResponse* r) {
             // Message id 0 is in real use, so it cannot double as a "no message" mark.
             auto* m = as<UserUpdateResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->account, "acc");
             EXPECT_EQ(m->password, "newpw");
             EXPECT_EQ(m->nickname, "Nick");
             EXPECT_EQ(m->sex, 'f');
             EXPECT_EQ(m->portrait, "p1.png");
             // The parentheses keep the commas inside the braces from splitting the macro's
             // arguments.
             EXPECT_EQ(m->pictures, (std::vector<std::string> {"a.png", "b.png"}));
         }},
    };
}

MESSAGE_RESPONSE_SUITE(AccountResponses, responseCases());

// Rows are name, message id, builder and expected body. Each builder makes a fresh request, so no
// field set for one row can show up in another.
std::vector<msgtest::RequestCase> requestCases()
{
    return {
        // The guest registration carries its key block after the two texts.
        {"GuestRegistration", 4,
         [] {
             auto r = std::make_unique<UserTempRequest>();
             r->registrationCode = "123";
             r->channelParam = "Pixel|360||";
             r->keyBlock = sampleKeyBlock();
             return r;
         },
         WireEncoder().str("123").str("Pixel|360||").append(keyBlockBytes())},
        // The login carries its key block first, then the packed login text.
        {"Login", 1,
         [] {
             auto r = std::make_unique<LoginRequest>();
             r->keyBlock = sampleKeyBlock();
             // The empty token still keeps its place, which is why the expected text has two
             // commas in a row before "Pixel 7".
             r->loginText = LoginRequest::makeLoginText("acc", "pw", "", "Pixel 7");
             return r;
         },
         WireEncoder().append(keyBlockBytes()).str("acc,pw,1,1,,Pixel 7")},
        {"StoreLogin", 257,
         [] {
             auto r = std::make_unique<UserAndroidSdkLoginRequest>();
             r->keyBlock = sampleKeyBlock();
             r->storeLoginText = "store-text";
             return r;
         },
         WireEncoder().append(keyBlockBytes()).str("store-text")},
        {"AccountCheck", 13,
         [] {
             auto r = std::make_unique<AccountCheckRequest>();
             r->account = "a@b.c";
             r->password = "pw";
             return r;
         },
         WireEncoder().str("a@b.c").str("pw")},
        {"Register", 273,
         [] {
             auto r = std::make_unique<UserRegMemberRequest>();
             r->email = "a@b.c";
             r->password = "pw";
             r->nickname = "Nick";
             r->sex = 'm';
             return r;
         },
         WireEncoder().str("a@b.c").str("pw").str("Nick").byte('m')},
        {"ChangePassword", 0,
         [] {
             auto r = std::make_unique<UserUpdateRequest>();
             r->account = "acc";
             r->newPassword = "new";
             return r;
         },
         WireEncoder().str("acc").str("new")},
    };
}

MESSAGE_REQUEST_SUITE(AccountRequests, requestCases());

// The text has six places: account, password, 1, 1, token, device. A comma inside the token or
// device becomes a blank ("tok,en" gives "tok en"), and empty arguments keep their commas, so four
// empty ones give ",,1,1,,".
TEST(LoginText, KeepsItsFormatAndNeutralisesSeparatorsInPlatformTexts)
{
    struct Case
    {
        const char* account;
        const char* password;
        const char* token;
        const char* device;
        const char* expected;
    };
    const Case cases[] = {
        {"acc", "pw", "", "Pixel 7", "acc,pw,1,1,,Pixel 7"},
        {"acc", "pw", "tok,en", "Maker,Model,X", "acc,pw,1,1,tok en,Maker Model X"},
        // Account and password go unchanged, even with a comma.
        {"a,c", "p,w", "t", "d", "a,c,p,w,1,1,t,d"},
        {"", "", "", "", ",,1,1,,"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoginRequest::makeLoginText(c.account, c.password, c.token, c.device), c.expected);
    }
}

// Empty pieces keep their bars: four pieces with the last two empty give "Pixel|360||", three bars
// in all. A bar inside a piece turns into a blank, and an empty list gives an empty text.
TEST(ChannelParam, JoinsPiecesWithBarsAndNeutralisesBarsInside)
{
    EXPECT_EQ(UserTempRequest::joinChannelParam({"Pixel", "360", "", ""}), "Pixel|360||");
    EXPECT_EQ(UserTempRequest::joinChannelParam({"Odd|Model", "chan", "42", "Me|You"}), "Odd Model|chan|42|Me You");
    EXPECT_EQ(UserTempRequest::joinChannelParam({}), "");
}

// Secrets must never reach the log, also not when a frame carrying them is damaged.
std::vector<std::string> g_lines;
// The sink is set as a plain function pointer, which cannot carry state, hence the global list.
// The text is copied into a std::string, so the line must not be null.
void captureLine(engine::LogLevel, const char* line) { g_lines.emplace_back(line); }

// Each planted account, password and token contains the word "secret", so one search over the
// captured lines covers them all.
TEST(AccountSecrets, NeverReachTheLog)
{
    // The list is global and would otherwise keep lines from an earlier run in the same process.
    g_lines.clear();
    engine::setLogSink(&captureLine);
    const std::vector<std::pair<int, WireEncoder>> frames = {
        {4, WireEncoder().str("acc-secret").str("pw-secret").str("n").byte(0)},
        {257, WireEncoder().i32(1).str("tok-secret").str("acc-secret").str("pw-secret")},
        {273, WireEncoder().boolean(false).str("acc-secret").str("pw-secret").i32(1)},
        {0, WireEncoder().str("acc-secret").str("pw-secret").str("n").byte(0).str("p").strings8({})},
    };
    for (const auto& f : frames) {
        const wire::Bytes bytes = wire::frame(f.first, f.second);
        // Cuts run from the bare header to the whole frame inclusive, so a body of n bytes is
        // parsed n + 1 times and breaks off inside each field once.
        for (size_t cut = wire::kHeaderSize; cut <= bytes.size(); ++cut) {
            // Both results are ignored; whether a cut frame parses does not matter here, just what
            // it logs.
            bool ok = false;
            int left = 0;
            msgtest::parse(f.first, bytes, cut, ok, left);
        }
    }
    LoginRequest login;
    login.loginText = LoginRequest::makeLoginText("acc-secret", "pw-secret", "", "d");
    msgtest::written(login);
    // Done before the lines are walked, so later logging cannot add to the list during the loop.
    // Nothing between the two setLogSink calls returns early; an ASSERT placed there could leave
    // the sink installed.
    engine::setLogSink(nullptr);
    for (const auto& line : g_lines) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
}

} // namespace
