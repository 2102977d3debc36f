/*
 * Checks that the framework's owning handles close what they still own, and that a selection into
 * a device context is undone when its scope ends. The ownership tests let a holder die in an inner
 * block, then ask Windows about the raw handle kept outside it. The selection tests compare the
 * context's current objects before and after such a block.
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
        EXPECT_FALSE(holder);
        EXPECT_EQ(moved.get(), event);
    }
    DWORD flags = 0;
    // Must run before anything else opens a handle: Windows may reuse the closed value, and the
    // query would then succeed on an unrelated object.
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
    // After release() no holder closes the event, so the test has to.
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
    // An empty file holder is INVALID_HANDLE_VALUE, which CreateFile returns on failure, not null.
    EXPECT_EQ(none.get(), INVALID_HANDLE_VALUE);
}

TEST(ScopedSelectObject, PutsBackWhatItReplaced) {
    UniqueDC dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    UniqueGdiObject pen(CreatePen(PS_SOLID, 3, RGB(200, 0, 0)));
    UniqueGdiObject brush(CreateSolidBrush(RGB(0, 0, 200)));
    HGDIOBJ stockPen = GetCurrentObject(dc.get(), OBJ_PEN);
    HGDIOBJ stockBrush = GetCurrentObject(dc.get(), OBJ_BRUSH);
    {
        // A context keeps one current object per type, so pen and brush are restored independently
        // of each other.
        ScopedSelectObject selectPen(dc.get(), pen.get());
        ScopedSelectObject selectBrush(dc.get(), brush.get());
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), pen.get());
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BRUSH), brush.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), stockPen);
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BRUSH), stockBrush);
    // No longer selected, so the objects can really be deleted.
    EXPECT_TRUE(DeleteObject(pen.release()));
    // Released first, so the holder does not delete the brush a second time when it ends.
    EXPECT_TRUE(DeleteObject(brush.release()));
}

TEST(ScopedSelectObject, NothingToSelectChangesNothing) {
    UniqueDC dc(CreateCompatibleDC(nullptr));
    HGDIOBJ font = GetCurrentObject(dc.get(), OBJ_FONT);
    { ScopedSelectObject none(dc.get(), nullptr); }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), font);
}
