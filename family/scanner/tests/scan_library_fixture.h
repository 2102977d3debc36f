// Scan.dll loaded in this process as the button manager loads it, with the
// fake Image Library in the shared settings.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "family/scanner/tests/device_key_guard.h"
#include "family/scanner/tests/fake_image_library.h"
#include "family/scan_library.h"
#include "framework/handles.h"
#include "family/scanner/tests/library_entry.h"

struct DeliveredPage {
    int width, height, bits, resolution;
    bool transient;
    bool unsaveable;
};

class ScanLibraryTest : public DeviceKeyTest {
protected:
    void SetUp() override {
        fake_images::Reset();
        m_module.reset(LoadLibraryA("Scan.dll"));
        ASSERT_TRUE(m_module);
        auto entry = EntryPoint<ScanDlgEntryFn>(m_module.get(), "ScanDlgEntry");
        ASSERT_NE(entry, nullptr);
        m_table = entry();
        ASSERT_NE(m_table, nullptr);
    }
    void TearDown() override {
        m_module.reset();
        for (int i = 0; i < m_settings.PaperSizes().GetSize(); ++i)
            free(m_settings.PaperSizes().GetAt(i));
    }

    template <typename Fn> Fn Slot(int slot) { return reinterpret_cast<Fn>(m_table[slot]); }

    int Initialise() {
        return Slot<ScanInitialiseFn>(scan_slot::kInitialise)("Software\\Oskarin Corp\\Test\\Quillet", "C:\\",
                                                              &OnEvent, &m_settings, this);
    }
    void InitialiseWithImages() {
        m_settings.imageTable = fake_images::Table();
        ASSERT_NE(Initialise(), 0);
    }

    // Scans; the page callback keeps what it saw and answers from answers
    // (1 once the list is used up).
    int ScanPages(ScanSettingsRecord& record, std::vector<int> answers = {}) {
        m_answers = answers;
        m_pages.clear();
        return Slot<ScanFn>(scan_slot::kScan)(&record, &OnPage, this);
    }

    std::vector<BYTE> Recorded(const char* name) {
        CRegExt key;
        std::vector<BYTE> bytes;
        key.OpenReadOnly(HKEY_LOCAL_MACHINE, device_key::kPath);
        key.GetArray(name, bytes);
        return bytes;
    }

    static int OnEvent(int, int, void*) { return 1; }
    static int OnPage(ImageRecord* image, void* context) {
        auto* self = static_cast<ScanLibraryTest*>(context);
        const ImageHeader* h = image->header;
        self->m_pages.push_back({h->width, h->height, h->bitsPerPixel, h->resolution,
                                 (image->flags & kImageFlagTransient) != 0,
                                 (image->flags & kImageFlagUnsaveable) != 0});
        fake_images::Release(image);
        size_t index = self->m_pages.size() - 1;
        if (self->m_pages.size() == self->m_unplugAfter)
            self->SetDeviceValue(device_key::kConnected, 0);
        return index < self->m_answers.size() ? self->m_answers[index] : 1;
    }

    UniqueModule m_module;
    void** m_table = nullptr;
    SharedSettings m_settings{}; // zeroed, as the button manager's record starts
    std::vector<DeliveredPage> m_pages;
    std::vector<int> m_answers;
    // The scanner is unplugged once the job has this many pages (0: never).
    size_t m_unplugAfter = 0;
};
