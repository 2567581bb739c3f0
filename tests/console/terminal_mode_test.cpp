/*
 * Checks raw_modes on a termios filled in by hand, so no terminal is needed: echo, line input and
 * the translations of input and output go off, while ISIG stays on.
 */
#include "console/terminal_mode.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace vt {
namespace {

TEST(RawModes, KeysOneByOneWithCtrlCStillInterrupting)
{
    termios cooked = {};
    cooked.c_iflag = ICRNL | IXON | BRKINT;
    cooked.c_oflag = OPOST | ONLCR;
    cooked.c_lflag = ECHO | ICANON | ISIG | IEXTEN;
    cooked.c_cc[VSUSP] = 0x1A;
    cooked.c_cc[VINTR] = 0x03;
    termios raw = raw_modes(cooked);
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | IEXTEN), 0u);
    EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    EXPECT_NE(raw.c_lflag & ISIG, 0u);
    EXPECT_EQ(raw.c_cc[VINTR], 0x03);
    EXPECT_EQ(raw.c_cc[VSUSP], _POSIX_VDISABLE) << "Ctrl-Z is the end-of-input key";
    // With VMIN 1 and VTIME 0, a read waits without limit for one byte.
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_EQ(raw.c_cc[VTIME], 0);
}

}  // namespace
}  // namespace vt
