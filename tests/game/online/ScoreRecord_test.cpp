/*
 * These tests pin down the score server protocol: the addresses built from a server path, how the
 * "|" fields of the version reply yield the token and the ranked versions, and how a score record
 * is built and padded before text encoding. RunScoreUpload is driven through injected get and post
 * functions, so each test sees every request in order. A version request always comes first. The
 * upload follows only after a good reply, and a run is posted only in the last step. Each server
 * answer maps to a result, an optional place and the text the player is shown.
 */
#include "game/online/ScoreRecord.h"

#include <gtest/gtest.h>

#include "game/online/ScoreUpload.h"
#include "game/store/TextCodec.h"

namespace {

TEST(ScoreRecord, AddressesFollowTheServerPath) {
    const std::string server = "http://127.0.0.1:8474";
    EXPECT_EQ(VersionCheckAddress(server), "http://127.0.0.1:8474/cgi/version.pl?version&prg=Tidewick");
    EXPECT_EQ(UploadAddress(server, "Q7W"), "http://127.0.0.1:8474/cgi/version.pl?hs&prg=Tidewick&inf=Q7W");
    EXPECT_EQ(TableAddress(server), "http://127.0.0.1:8474/cgi/version.pl?prg=Tidewick&show&type=0");
}

// The reply is cut at each "|" and the fifth piece, counting "OK" as the first, is the value. In
// "OK|a|b|c|d|e" the pieces are OK, a, b, c, d, so the value is "d". An empty fifth piece, as in
// "OK|a|b|c||e", gives "".
TEST(ScoreRecord, ServerValueIsTheFifthFieldCountingOk) {
    struct Case {
        const char* reply;
        const char* value;
    } cases[] = {
        {"OK|a|b|c|d|e", "d"},
        {"OK|a|b|c|d|", "d"},
        {"OK|a|b|c|d", ""},  // only four "|": the fifth pass finds none
        {"OK", ""},
        {"OK||||", ""},
        {"OK|a|b|c||e", ""},
        {"OK|1|2|3|tok|x|y|z", "tok"},
    };
    for (const Case& c : cases) EXPECT_EQ(ServerValueFromReply(c.reply), c.value) << c.reply;
}

// A "ranked=" field counts only after the token field. Its value is split at commas. A present but
// empty list gives an empty vector, while no field at all gives nullopt, so callers can tell
// "ranks nothing" from "does not rank".
TEST(ScoreRecord, RankedVersionsFollowTheToken) {
    using Versions = std::optional<std::vector<std::string>>;
    const struct {
        const char* reply;
        Versions versions;
    } cases[] = {
        {"OK|Tidewick|1|scores|tok|ranked=0.1|", Versions{{"0.1"}}},
        {"OK|Tidewick|1|scores|tok|other|ranked=0.1,0.2", Versions{{"0.1", "0.2"}}},
        {"OK|Tidewick|1|scores|tok|ranked=|", Versions{std::vector<std::string>{}}},
        {"OK|Tidewick|1|scores|tok|", std::nullopt},
        {"OK|ranked=0.1|1|scores|tok|", std::nullopt},  // before the token it is not the server's word
        {"OK|a|b|c|ranked=0.1", std::nullopt},  // the token itself
        {"OK", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(RankedVersionsFromReply(c.reply), c.versions) << c.reply;
}

// The token is percent-escaped before it goes into the query: a space becomes %20, "&" becomes
// %26, "=" becomes %3D, "/" becomes %2F and "%" becomes %25. Letters and digits stay as they are.
TEST(ScoreRecord, RunAddressCarriesTheTokenEscaped) {
    EXPECT_EQ(RunAddress("http://h:1", "0123abcd"), "http://h:1/cgi/version.pl?run&prg=Tidewick&p=0123abcd");
    EXPECT_EQ(RunAddress("http://h:1", "a b&c=d/%"),
              "http://h:1/cgi/version.pl?run&prg=Tidewick&p=a%20b%26c%3Dd%2F%25");
}

// Only the first two bytes are checked, and the check is case-sensitive. "OKAY" passes, while
// lowercase, a lone "O", an empty reply or a leading blank fail.
TEST(ScoreRecord, OnlyCapitalOkStartsAUsableReply) {
    EXPECT_TRUE(IsVersionReplyOk("OK"));
    EXPECT_TRUE(IsVersionReplyOk("OK|a|b"));
    EXPECT_TRUE(IsVersionReplyOk("OKAY"));
    EXPECT_FALSE(IsVersionReplyOk("ok|a|b|c|d|e"));
    EXPECT_FALSE(IsVersionReplyOk("O"));
    EXPECT_FALSE(IsVersionReplyOk(""));
    EXPECT_FALSE(IsVersionReplyOk(" OK"));
}

TEST(ScoreRecord, RecordIsPaddedWithZerosToAMultipleOfFive) {
    // 59 characters before the padding gives "z=" and three "0": 62 -> 65.
    const std::string record = BuildScoreRecord({"Diver", 12345, 'T', "abcdefghijkl", "reef"});
    EXPECT_EQ(record.substr(0, record.size() - 3), "type=0|name=Diver|score=12345|key=T|p=abcdefghijkl|add=reef|z=");
    EXPECT_EQ(record.size() - 3, 62u);
    EXPECT_EQ(record.substr(record.size() - 3), "000");
    // The 65 padded characters encode to 104, which is 8 out for every 5 in.
    EXPECT_EQ(EncodeText(record).size(), 104u);
    EXPECT_EQ(DecodeText(EncodeText(record)), record);  // exact, no leading NUL
}

// Adding 0 to 4 characters to the add field shifts the unpadded length through all five
// remainders. Each padding count from 0 to 4 is therefore met, and after "|z=" only zeros may
// follow.
TEST(ScoreRecord, EveryLengthGetsZeroToFourZeros) {
    for (int extra = 0; extra < 5; ++extra) {
        const std::string record = BuildScoreRecord({"N", 0, 'K', "", std::string(extra, 'x')});
        EXPECT_EQ(record.size() % 5, 0u);
        const size_t z = record.rfind("|z=");
        ASSERT_NE(z, std::string::npos);
        EXPECT_LE(record.size() - (z + 3), 4u);
        EXPECT_EQ(record.find_first_not_of('0', z + 3), std::string::npos);
    }
}

// Name and add values go into the record byte for byte. A "|", "=", "%" or a byte above 127 stays
// unchanged.
TEST(ScoreRecord, ValuesGoInUnescaped) {
    const std::string record = BuildScoreRecord({"a|b", 7, 'T', "", "x=\xC0|%"});
    EXPECT_EQ(record.rfind("type=0|name=a|b|score=7|key=T|p=|add=x=\xC0|%|z=", 0), 0u);
}

// A reply that succeeded with status 200, the given body and no error text.
platform::HttpReply Reply(const std::string& body) { return {true, 200, body, {}}; }

// Three ways to stop before the upload. With no settings, no request is made at all. With a failed
// transport, only the version request is made. With a lowercase "ok", the reply is read but not
// trusted. None of them sets Sent.
TEST(ScoreUpload, NoSettingsOrABadVersionReplySendsNothing) {
    int requests = 0;
    auto failing = [&](const std::string&) {
        ++requests;
        return platform::HttpReply{false, 0, {}, "refused"};
    };
    // The score's fields here are the name, the score, the add text, the run and the session id,
    // as the record and URLs in the next test show.
    const TUploadOutcome none = RunScoreUpload(std::nullopt, {"N", 1, "", {}, {}}, failing);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(none.Result, TUploadResult::NotSetUp);
    EXPECT_FALSE(none.Sent);

    const TServerSettings settings{"http://h:1", 'T'};
    const TUploadOutcome refused = RunScoreUpload(settings, {"N", 1, "", {}, {}}, failing);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(refused.Result, TUploadResult::NoConnection);

    std::vector<std::string> urls;
    auto small = [&](const std::string& url) {
        urls.push_back(url);
        return Reply("ok|a|b|c|d|e");
    };
    const TUploadOutcome lower = RunScoreUpload(settings, {"N", 1, "", {}, {}}, small);
    EXPECT_EQ(urls.size(), 1u);
    EXPECT_EQ(lower.Result, TUploadResult::NoConnection);
    EXPECT_FALSE(lower.Sent);
}

// The token "d" becomes the p field and the key 'Q' comes from the settings. The record before
// padding, "type=0|name=Ann|score=90|key=Q|p=d|add=hi|z=", is 44 characters, so one "0" makes it
// 45. The session id is appended after the encoded record, and the place 3 is read from "OK
// place=3".
TEST(ScoreUpload, GoodReplySendsTheEncodedRecord) {
    std::vector<std::string> urls;
    auto server = [&](const std::string& url) {
        urls.push_back(url);
        return Reply(urls.size() == 1 ? "OK|a|b|c|d|e" : "OK place=3");
    };
    const TUploadOutcome out =
        RunScoreUpload(TServerSettings{"http://h:1", 'Q'}, {"Ann", 90, "hi", {}, "00ff"}, server);
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], "http://h:1/cgi/version.pl?version&prg=Tidewick");
    EXPECT_EQ(out.ServerValue, "d");
    EXPECT_EQ(out.Record, "type=0|name=Ann|score=90|key=Q|p=d|add=hi|z=0");
    EXPECT_EQ(out.Encoded, EncodeText(out.Record));
    EXPECT_EQ(urls[1], "http://h:1/cgi/version.pl?hs&prg=Tidewick&inf=" + out.Encoded + "&sid=00ff");
    EXPECT_TRUE(out.Sent);
    EXPECT_EQ(out.Result, TUploadResult::Stored);
    EXPECT_EQ(out.Place, 3);
}

// What a server that ranks runs sees: the two requests as always, then the run with the same token.
TEST(ScoreUpload, TheRunFollowsTheUploadToAServerThatRanksRuns) {
    struct Request {
        std::string url, body;
    };
    const struct {
        const char* what;
        const char* versionReply;
        const char* run;
        bool posted;
    } cases[] = {
        {"ranking server", "OK|Tidewick|1|scores|tok|ranked=0.1|", "run game \"0.1\"\n", true},
        {"server without runs", "OK|Tidewick|1|scores|tok|", "run game \"0.1\"\n", false},
        {"no run", "OK|Tidewick|1|scores|tok|ranked=0.1|", "", false},
        {"a refused upload", "OK|Tidewick|1|scores|tok|ranked=0.1|", "run game \"0.1\"\n", false},
    };
    // The run is posted only when the server lists ranked versions, the run text is non-empty and
    // the upload was accepted. The third request posts the run to the run address with the same
    // token, "tok".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Request> requests;
        // The refused case is picked out by its name. Its second request, the upload, gets a 403.
        const bool refused = std::string(c.what) == "a refused upload";
        auto get = [&](const std::string& url) {
            requests.push_back({url, ""});
            if (requests.size() == 2 && refused)
                return platform::HttpReply{false, 403, "ERR banned\n", "HTTP status 403"};
            return Reply(requests.size() == 1 ? c.versionReply : "OK");
        };
        auto post = [&](const std::string& url, const std::string& body) {
            requests.push_back({url, body});
            return Reply("OK pending");
        };
        const TUploadOutcome out =
            RunScoreUpload(TServerSettings{"http://h:1", 'T'}, {"Ann", 90, "hi", c.run, {}}, get, post);
        // A request that is not posted leaves exactly the version request and the upload.
        ASSERT_EQ(requests.size(), c.posted ? 3u : 2u);
        EXPECT_EQ(requests[0].url, "http://h:1/cgi/version.pl?version&prg=Tidewick");
        EXPECT_EQ(out.Record.rfind("type=0|name=Ann|score=90|key=T|p=tok|add=hi|z=", 0), 0u);
        EXPECT_EQ(requests[1].url, "http://h:1/cgi/version.pl?hs&prg=Tidewick&inf=" + EncodeText(out.Record));
        EXPECT_EQ(out.RunSent, c.posted);
        if (!c.posted) continue;
        EXPECT_EQ(requests[2].url, "http://h:1/cgi/version.pl?run&prg=Tidewick&p=tok");
        EXPECT_EQ(requests[2].body, c.run);
        EXPECT_EQ(out.RunReply, "OK pending");
    }
}

// Every answer a server may give to the upload, and what the player is told.
TEST(ScoreUpload, TheUploadsAnswerDecidesWhatBecameOfTheScore) {
    const struct {
        const char* what;
        platform::HttpReply reply;
        TUploadResult result;
        std::optional<int> place;
        std::string text;
    } cases[] = {
        {"stored with its place",
         {true, 200, "OK place=7\n", {}},
         TUploadResult::Stored,
         7,
         "Your score is number 7 in the world!"},
        {"a repeat",
         {true, 200, "OK repeat place=12\n", {}},
         TUploadResult::Stored,
         12,
         "Your score is number 12 in the world!"},
        {"stored, no place",
         {true, 200, "OK\n", {}},
         TUploadResult::Stored,
         std::nullopt,
         "Your score is on the world table."},
        {"a place that is no number",
         {true, 200, "OK place=x7", {}},
         TUploadResult::Stored,
         std::nullopt,
         "Your score is on the world table."},
        {"a place of 0",
         {true, 200, "OK place=0", {}},
         TUploadResult::Stored,
         std::nullopt,
         "Your score is on the world table."},
        {"a huge place",
         {true, 200, "OK place=99999999999999999999", {}},
         TUploadResult::Stored,
         std::nullopt,
         "Your score is on the world table."},
        {"banned",
         {false, 403, "ERR banned\n", {}},
         TUploadResult::Refused,
         std::nullopt,
         "The score server does not take scores under this name."},
        {"a wrong key",
         {false, 403, "ERR key\n", {}},
         TUploadResult::Refused,
         std::nullopt,
         "The score server does not take scores from this copy of the game: the key in server.ini is not the "
         "server's."},
        {"a bad record",
         {false, 400, "ERR record\n", {}},
         TUploadResult::Refused,
         std::nullopt,
         "The score server could not read the score."},
        {"an odd answer",
         {true, 200, "<html>hello</html>", {}},
         TUploadResult::Refused,
         std::nullopt,
         "The score server could not read the score."},
        {"not found",
         {false, 404, "not found\n", {}},
         TUploadResult::Refused,
         std::nullopt,
         "The score server could not read the score."},
        {"too many",
         {false, 429, "too many uploads\n", {}},
         TUploadResult::ServerTrouble,
         std::nullopt,
         "The score server cannot take scores right now."},
        {"storage",
         {false, 500, "ERR storage\n", {}},
         TUploadResult::ServerTrouble,
         std::nullopt,
         "The score server cannot take scores right now."},
        {"a lost token",
         {false, 403, "ERR token\n", {}},
         TUploadResult::ServerTrouble,
         std::nullopt,
         "The score server cannot take scores right now."},
        {"no answer",
         {false, 0, {}, "Timeout was reached"},
         TUploadResult::NoConnection,
         std::nullopt,
         "Can't connect to server!"},
    };
    // The first request always gets a good version reply, so only the upload's answer differs from
    // case to case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int requests = 0;
        // The place is read only from a positive "place=" number that fits an int. "x7", 0 and a
        // twenty-digit number all give nullopt but still count as Stored. A 403 splits three ways:
        // "banned" and "key" give Refused, "token" gives ServerTrouble. Status 429 and 500 give
        // ServerTrouble, and 400, 404 or a 200 without "OK" give Refused.
        auto server = [&](const std::string&) { return ++requests == 1 ? Reply("OK|a|b|c|d|e") : c.reply; };
        const TUploadOutcome out = RunScoreUpload(TServerSettings{"http://h:1", 'T'}, {"Ann", 90, "", {}, {}}, server);
        EXPECT_EQ(out.Result, c.result);
        EXPECT_EQ(out.Place, c.place);
        // The identity translator leaves the texts in their English source form, so they compare
        // directly.
        EXPECT_EQ(OutcomeText(
                      out, [](std::string_view s) { return std::string(s); }, "/x"),
                  c.text);
        // Across these cases WorthKeeping is true only for NoConnection and ServerTrouble.
        EXPECT_EQ(WorthKeeping(out.Result),
                  c.result == TUploadResult::NoConnection || c.result == TUploadResult::ServerTrouble);
    }
}

}  // namespace
