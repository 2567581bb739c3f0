#include "console/block_writer.h"
#include "platform/fd_io.h"
#include "console/terminal_console.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

namespace vt {
namespace {

// A pipe whose read end a thread drains, so that writes of any size go
// through; the transcript is whole once the write end is closed.
class DrainedPipe {
public:
    DrainedPipe()
    {
        EXPECT_EQ(pipe(fds_), 0);
        reader_ = std::thread([this] {
            char buffer[4096];
            // Ends when read returns 0, which happens once the write end is closed, or on an
            // error.
            for (ssize_t n; (n = read(fds_[0], buffer, sizeof buffer)) > 0;)
                bytes_.append(buffer, static_cast<std::size_t>(n));
        });
    }
    ~DrainedPipe() { take(); }
    int write_fd() const { return fds_[1]; }
    // The order matters: closing the write end lets the thread finish, and only after the join may
    // bytes_ be read without a lock. A second call, as from the destructor after a test took the
    // text, finds nothing left to close or join.
    const std::string& take()
    {
        if (fds_[1] >= 0)
            close(fds_[1]);
        fds_[1] = -1;
        if (reader_.joinable())
            reader_.join();
        if (fds_[0] >= 0)
            close(fds_[0]);
        fds_[0] = -1;
        return bytes_;
    }

private:
    int fds_[2] = {-1, -1};
    std::thread reader_;
    std::string bytes_;
};

// The writer's calling order: ask for room, fill it, then report the bytes with added.
void put(BlockWriter& out, std::string_view piece)
{
    char* room = out.room(piece.size());
    ASSERT_NE(room, nullptr);
    std::memcpy(room, piece.data(), piece.size());
    out.added(piece.size());
}

TEST(BlockWriter, PiecesOfEverySizeGoOutWholeAndInOrder)
{
    DrainedPipe pipe;
    std::string expected;
    {
        BlockWriter out(pipe.write_fd());
        // Pieces from 1 byte to a whole block, so that the block fills at
        // every offset.
        for (std::size_t i = 0; expected.size() < 5 * BlockWriter::block_size; ++i) {
            // Every seventh piece is a whole block; the others run from 1 to 1000 bytes, as i = 0
            // gives 1 and i = 1 gives 38.
            std::size_t length = i % 7 == 6 ? BlockWriter::block_size : 1 + i * 37 % 1000;
            std::string piece(length, static_cast<char>('a' + i % 26));
            // The number tells pieces with the same letter apart, so a swap shows. A whole-block
            // piece loses it again in the resize below.
            piece += std::to_string(i);
            piece.resize(std::min(piece.size(), BlockWriter::block_size));
            ASSERT_NO_FATAL_FAILURE(put(out, piece));
            expected += piece;
        }
        EXPECT_TRUE(out.flush());
        EXPECT_EQ(out.error(), 0);
    }
    EXPECT_EQ(pipe.take(), expected);
}

// Only the clock can write this block out: it stays far from full. The
// test waits on the pipe, for as long as the deadline allows.
TEST(BlockWriter, BytesThatWaitAFewMillisecondsGoOutWithTheNextPiece)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    BlockWriter out(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::size_t added = 0;
    pollfd readable{fds[0], POLLIN, 0};
    // Each round waits up to 1 ms for the pipe to become readable, then adds a single byte.
    while (poll(&readable, 1, 1) == 0 && std::chrono::steady_clock::now() < deadline) {
        ASSERT_NO_FATAL_FAILURE(put(out, "x"));
        ++added;
    }
    EXPECT_TRUE(readable.revents & POLLIN) << "nothing written after " << added << " pieces";
    EXPECT_LT(added, BlockWriter::block_size);
    close(fds[0]);
    close(fds[1]);
}

TEST(BlockWriter, AFailedWriteIsKeptAndEndsTheOutput)
{
    // On Linux each write to this device fails with ENOSPC.
    int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    BlockWriter out(full);
    ASSERT_NO_FATAL_FAILURE(put(out, "lost"));
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(out.error(), ENOSPC);
    EXPECT_EQ(out.room(1), nullptr) << "no more output once it has failed";
    // Equal ends mean that the lost bytes are no longer pending.
    EXPECT_EQ(out.pending().begin.load(), out.pending().end.load());
    close(full);
}

TEST(WriteAtOnce, TakesWhatAFullPipeHasRoomForAndNeverWaits)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int flags_before = fcntl(fds[1], F_GETFL);
    // 1 MiB is more than a Linux pipe holds by default (64 KiB), so only part can be taken.
    const std::string big(1 << 20, 'x');
    std::size_t taken = write_at_once(fds[1], big.data(), big.size());
    EXPECT_GT(taken, 0u);
    EXPECT_LT(taken, big.size());
    EXPECT_EQ(write_at_once(fds[1], big.data(), big.size()), 0u) << "full: nothing, at once";
    EXPECT_EQ(fcntl(fds[1], F_GETFL), flags_before) << "blocking again, as it was";
    close(fds[0]);
    close(fds[1]);
}

TEST(ConsoleOnPipes, MegabytesOfOutputInOrderBeforeTheKeyRead)
{
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    // The key is in the pipe before any output, so getch has no need to wait for it.
    ASSERT_EQ(write(in[1], "k", 1), 1);
    close(in[1]);
    DrainedPipe out;
    std::string expected;
    {
        TerminalConsole con(in[0], out.write_fd());
        for (int i = 0; i < 100000; ++i) {
            con.printf(" line %d\n", i);
            expected += " line " + std::to_string(i) + "\n";
        }
        EXPECT_EQ(con.getch(), 'k');
        EXPECT_EQ(con.finish(), 0);
    }
    close(in[0]);
    EXPECT_EQ(out.take(), expected);
}

// Nothing more is printed: only a long task's asking between pieces writes
// the line out, once it has waited. The test waits on the pipe, for as long
// as the deadline allows.
TEST(ConsoleOnPipes, WhatHasWaitedGoesOutWhenALongTaskAsks)
{
    int in[2];
    int out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    {
        TerminalConsole con(in[0], out[1]);
        con.printf(" an early hit\n");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        pollfd readable{out[0], POLLIN, 0};
        while (poll(&readable, 1, 1) == 0 && std::chrono::steady_clock::now() < deadline)
            con.flush_waiting();
        ASSERT_TRUE(readable.revents & POLLIN) << "still held after the deadline";
        char got[64];
        ssize_t count = read(out[0], got, sizeof got);
        EXPECT_EQ(std::string(got, static_cast<std::size_t>(std::max<ssize_t>(count, 0))),
                  " an early hit\n");
        EXPECT_EQ(con.finish(), 0);
    }
    for (int fd : {in[0], in[1], out[0], out[1]})
        close(fd);
}

}  // namespace
}  // namespace vt
