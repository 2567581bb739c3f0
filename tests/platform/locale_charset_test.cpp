/*
 * Checks that an empty codeset name, UTF-8 and the C locale's ASCII name keep UTF-8, and that an
 * unknown set is unusable.
 */
#include "platform/locale_charset.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(LocaleCharset, TheCLocaleAndUtf8KeepUtf8)
{
    for (const char* codeset : {"", "UTF-8", "ANSI_X3.4-1968"})
        EXPECT_TRUE(keeps_utf8(codeset)) << codeset;
    for (const char* codeset : {"ISO-8859-2", "CP1250", "KOI8-R", "GB18030"})
        EXPECT_FALSE(keeps_utf8(codeset)) << codeset;
    EXPECT_FALSE(LocaleCharset("NO-SUCH-SET").usable());
}

}  // namespace
}  // namespace vt
