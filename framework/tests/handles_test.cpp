/*
 * Checks the owning handle types against real system objects. The raw value is kept beside the
 * holder, so that the system can be asked afterwards whether the handle is still open.
 */
#include "framework/handles.h"

#include <gtest/gtest.h>

#include "test_support/scratch.h"

TEST(UniqueResource, ClosesWhatItOwnsOnce) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    {
        UniqueHandle holder(event);
        EXPECT_TRUE(holder);
        UniqueHandle moved(std::move(holder));
        // The moved-from holder must be empty, or both would close the same handle at the end of
        // the block.
        EXPECT_FALSE(holder);
        EXPECT_EQ(moved.get(), event);
    }
    DWORD flags = 0;
    EXPECT_FALSE(GetHandleInformation(event, &flags)); // closed by the holder
}

TEST(UniqueResource, ReleaseHandsOwnershipBack) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    {
        UniqueHandle holder(event);
        EXPECT_EQ(holder.release(), event);
    }
    DWORD flags = 0;
    EXPECT_TRUE(GetHandleInformation(event, &flags));
    CloseHandle(event);
}

TEST(UniqueResource, KeysAndModules) {
    test_support::ScratchKey scratch(HKEY_CURRENT_USER, "Software\\FrameworkTests\\Handles");
    UniqueKey key = scratch.Create();
    EXPECT_TRUE(key);
    key.reset();
    EXPECT_FALSE(key);

    UniqueModule module(LoadLibraryA("version.dll"));
    EXPECT_TRUE(module);
    UniqueFile none;
    EXPECT_FALSE(none);
    // An empty file holder keeps this value rather than null, because CreateFile reports failure
    // with it.
    EXPECT_EQ(none.get(), INVALID_HANDLE_VALUE);
}
