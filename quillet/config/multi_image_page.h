// The "Output Multi-Image" page: per side and colour mode whether an image is
// made and at which resolution, restricted by the scan the selected button
// makes. Resolutions come from a list of offered values plus a custom entry
// whose value is typed within the plug-in's custom range.
#pragma once
#include <array>

#include "family/shared_settings.h"
#include "framework/dialog.h"
#include "quillet/config/global_settings.h"
#include "quillet/config/multi_image_rules.h"

class CMultiImagePage : public CDialogBase {
public:
    // `plugin`: the selected button's multi-image record; `rearFollowsFront`
    // from the button's value.
    CMultiImagePage(SharedSettings& settings, const MultiImageRecord& plugin, bool rearFollowsFront);

    BOOL OnInitDialog() override;
    // Takes what is typed in the usable custom edits (a value outside the
    // custom range beeps and goes back), as leaving an edit does: OK may come
    // by the keyboard while an edit still has the focus.
    void TakeTypedResolutions();
    // The outputs and resolutions into the shared record.
    void Store() const;
    // The six output flags into the shared record.
    void StoreFlags() const;

private:
    void FillList(int output);
    void ShowChoice();
    void OnCheck(int output);
    void OnListChange(int output);
    void OnEditDone(int output);

    SharedSettings& m_settings;
    MultiImageRecord m_plugin;
    bool m_rearFollowsFront;
    MultiImageChoice m_choice;
    OfferedResolutions m_offered;
};
