#include "game/online/ServerSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerSettings, ReadsAddressAndKey) {
    const auto s = ParseServerSettings("# comment\r\n[server]\r\naddress = https://scores.example:9000/\r\nkey=T\r\n");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Address, "https://scores.example:9000");
    EXPECT_EQ(s->Key, 'T');
}

TEST(ServerSettings, IncompleteOrDamagedFilesMeanNoConnection) {
    const char* bad[] = {
        "",
        "address=http://127.0.0.1:8474\n",  // no key
        "key=T\n",  // no address
        "address=http://127.0.0.1:8474\nkey=TT\n",  // key of two characters
        "address=http://127.0.0.1:8474\nkey=|\n",  // a key that splits the record
        "address=ftp://127.0.0.1\nkey=T\n",  // not http
        "address=http://\nkey=T\n",  // no host
        "address=http://h/x?y\nkey=T\n",  // a path or query
        "address=http://user@h\nkey=T\n",  // credentials
        "address=http://h h\nkey=T\n",  // a blank in the host
        "\x01\x02\xff garbage",
    };
    for (const char* text : bad) EXPECT_FALSE(ParseServerSettings(text)) << text;
}

TEST(ServerSettings, MissingFileMeansNoConnection) { EXPECT_FALSE(ReadServerSettings("no-such-folder\\server.ini")); }

}  // namespace
