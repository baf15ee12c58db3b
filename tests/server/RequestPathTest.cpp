#include "tools/catalogue-server/RequestPath.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

struct AcceptedTarget {
    const char* target;
    const char* path;
};

TEST(NormalizeRequestPath, DropsLeadingSlashesQueryAndEscapes) {
    const AcceptedTarget cases[] = {
        {"/qv/config.xml", "qv/config.xml"},
        {"////qv/config.xml", "qv/config.xml"},     // base "http://host///" + "/qv/config.xml"
        {"///qv/rd1.htm", "qv/rd1.htm"},            // base + "qv/rd1.htm"
        {"///jianzhu/A07.jpg", "jianzhu/A07.jpg"},  // base + directory + "/" + file name
        {"/qv/Page0.dat?t=123", "qv/Page0.dat"},
        {"/qv/a%20b.jpg", "qv/a b.jpg"},
        {"/%71v/config.xml", "qv/config.xml"},
        {"/%BD%A8%D6%FE/A01.jpg", "\xBD\xA8\xD6\xFE/A01.jpg"},  // GBK folder name, bytes kept
        {"/qv/./config.xml", "qv/./config.xml"},                // stays inside the root
        {"/qv/..data/x.dat", "qv/..data/x.dat"},                // ".." only as a whole segment
        {"/", ""},
    };
    for (const AcceptedTarget& c : cases) {
        EXPECT_EQ(NormalizeRequestPath(c.target), std::optional<std::string>(c.path)) << c.target;
    }
}

TEST(NormalizeRequestPath, RefusesTargetsThatCouldLeaveTheRoot) {
    const char* const cases[] = {
        "/../etc/passwd",
        "////../etc/passwd",
        "/qv/../qv/config.xml",  // a parent segment is refused even when it would stay inside
        "/qv/..",
        "/%2e%2e/etc/passwd",  // escaped dots
        "/qv/%2E%2E/%2E%2E/x",
        "/..%2fetc%2fpasswd",  // escaped separator
        "/%2Fetc/passwd",      // absolute once decoded
        "/%2F%2Fetc/passwd",
        "/qv/config.xml%00.jpg",  // NUL byte
        "/qv%5c..%5cconfig.xml",  // backslash separators
        "/qv\\config.xml",
        "/qv/%zzconfig.xml",  // malformed escapes
        "/qv/config.xml%2",
        "/qv/config.xml%",
    };
    for (const char* target : cases) {
        EXPECT_EQ(NormalizeRequestPath(target), std::nullopt) << target;
    }
}

TEST(StripLeadingSlashes, KeepsInnerSlashes) {
    EXPECT_EQ(StripLeadingSlashes("///qv//config.xml"), "qv//config.xml");
    EXPECT_EQ(StripLeadingSlashes("qv/config.xml"), "qv/config.xml");
    EXPECT_EQ(StripLeadingSlashes("///"), "");
}

}  // namespace
}  // namespace kestrova
