// The monitor's application object: resources, product settings, one
// instance per product, the device link, then the window.
#pragma once
#include "tallyvane/device_link.h"
#include "framework/app.h"
#include "framework/handles.h"
#include "framework/single_instance.h"
#include "tallyvane/product_settings.h"

class CTallyvaneApp : public CApp {
public:
    BOOL InitInstance() override;

private:
    CString m_programFolder;
    UniqueModule m_resources;
    DeviceLink m_link;
    ProductSettings m_settings;
    InstanceLock m_instanceLock;
};
