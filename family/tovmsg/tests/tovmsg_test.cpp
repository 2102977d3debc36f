// TovMsg through its entry point: message texts and the progress window.
#include <gtest/gtest.h>

#include <string>

#include "family/tovmsg/tests/tovmsg_client.h"

namespace {

class TovMsgTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(table = LoadTovMsg(), nullptr); }
    std::string Text(int number, int capacity = kTovMsgTextCapacity) {
        char buffer[kTovMsgTextCapacity] = "junk";
        int length = TovSlot<TovMsgTextFn>(table, tovmsg_slot::kMessageText)(number, buffer, capacity);
        EXPECT_EQ(length, static_cast<int>(strlen(buffer)));
        return buffer;
    }
    void** table = nullptr;
};

TEST_F(TovMsgTest, EveryMessageOfThePartsHasItsPlaceholders) {
    struct Case { int number; const char* must; };
    const Case cases[] = {{5, "%1"}, {6, "%2"}, {8, "%1"}, {10, "*"}, {14, "%1"}, {15, "scanner"},
                          {16, "Mapi32.dll"}, {26, "FTP"}, {28, "Export to ini"}, {29, "%s"}, {30, "%1"}};
    for (const Case& c : cases) {
        std::string text = Text(c.number);
        EXPECT_NE(text.find(c.must), std::string::npos) << c.number << ": " << text;
        EXPECT_LT(text.size(), 200u) << c.number; // leaves room for what the callers put in
    }
    EXPECT_NE(Text(6).find("%1"), std::string::npos);
    EXPECT_EQ(Text(29).find('%', Text(29).find("%s") + 1), std::string::npos); // a single argument
}

TEST_F(TovMsgTest, UnknownNumbersAndSmallBuffers) {
    EXPECT_EQ(Text(9999), "");
    EXPECT_EQ(Text(-1), "");
    EXPECT_EQ(Text(30, 8), "The job");
    EXPECT_EQ(TovSlot<TovMsgTextFn>(table, tovmsg_slot::kMessageText)(30, nullptr, 260), 0);
    char one[1] = {'x'};
    EXPECT_EQ(TovSlot<TovMsgTextFn>(table, tovmsg_slot::kMessageText)(30, one, 1), 0);
    EXPECT_EQ(one[0], '\0');
}

TEST_F(TovMsgTest, ProgressWindowShowsTextAndPercentage) {
    auto text = TovSlot<TovMsgProgressTextFn>(table, tovmsg_slot::kProgressText);
    auto percent = TovSlot<TovMsgProgressPercentFn>(table, tovmsg_slot::kProgressPercent);
    auto close = TovSlot<TovMsgProgressCloseFn>(table, tovmsg_slot::kProgressClose);
    EXPECT_EQ(text(0, "nobody listens"), 0); // no window yet
    EXPECT_EQ(percent(10), 0);
    close();

    char first[kTovMsgTextCapacity];
    TovSlot<TovMsgTextFn>(table, tovmsg_slot::kMessageText)(28, first, sizeof first);
    ProgressDescriptor d{};
    d.text = first;
    d.detail = "";
    d.showBar = 1;
    d.showPercent = 1;
    d.range = 100;
    ASSERT_NE(TovSlot<TovMsgProgressCreateFn>(table, tovmsg_slot::kProgressCreate)(&d, 0), 0);
    EXPECT_EQ(TovSlot<TovMsgProgressCreateFn>(table, tovmsg_slot::kProgressCreate)(&d, 0), 0); // one at a time
    HWND window = FindWindowA("TovMsgProgress", nullptr);
    ASSERT_NE(window, nullptr);
    char buffer[260];
    GetWindowTextA(window, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Export to ini...");
    EXPECT_NE(text(0, "Exporting the button settings to C:\\x\\Quillet.ini"), 0);
    EXPECT_NE(percent(66), 0);
    GetDlgItemTextA(window, 102, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Exporting the button settings to C:\\x\\Quillet.ini");
    GetDlgItemTextA(window, 104, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "66%");
    EXPECT_EQ(SendDlgItemMessageA(window, 103, 0x408 /* PBM_GETPOS */, 0, 0), 66);
    EXPECT_NE(percent(250), 0); // clamped
    GetDlgItemTextA(window, 104, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "100%");
    close();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(percent(10), 0);
    EXPECT_EQ(TovSlot<TovMsgProgressCreateFn>(table, tovmsg_slot::kProgressCreate)(nullptr, 0), 0);
}

} // namespace
