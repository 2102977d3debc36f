#include "family/printer_library/printer_session.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "framework/handles.h"
#include "family/printer_library/page_image.h"
#include "family/printer_library/page_layout.h"

namespace printer_session {
namespace {

constexpr uint32_t kSessionSignature = 0x4E525051; // "QPRN"

// What lives in the caller's printer record. The record is a byte array with
// no alignment of its own, so it is copied in and out rather than cast.
struct Session {
    uint32_t signature;
    uint32_t documentStarted;
    HDC dc;
    DEVMODEA* mode; // the printer's defaults; the orientation changes per page
};
static_assert(sizeof(Session) <= sizeof(PrinterRecord), "the session must fit the caller's record");

bool Load(const PrinterRecord* record, Session& session) {
    if (!record)
        return false;
    std::memcpy(&session, record->bytes, sizeof(session));
    return session.signature == kSessionSignature && session.dc;
}

void Store(PrinterRecord* record, const Session& session) { std::memcpy(record->bytes, &session, sizeof(session)); }

bool Filled(const char* text) { return text && *text; }

struct PrinterTraits {
    static HANDLE Invalid() { return nullptr; }
    static bool IsValid(HANDLE h) { return h != nullptr; }
    static void Close(HANDLE h) { ClosePrinter(h); }
};

// The printer's default settings, so that ResetDC can turn single pages.
DEVMODEA* DefaultMode(const char* printer) {
    UniqueResource<HANDLE, PrinterTraits> handle;
    if (!OpenPrinterA(const_cast<char*>(printer), handle.put(), nullptr))
        return nullptr;
    LONG size = DocumentPropertiesA(nullptr, handle.get(), const_cast<char*>(printer), nullptr, nullptr, 0);
    if (size < static_cast<LONG>(sizeof(DEVMODEA)))
        return nullptr;
    auto* mode = static_cast<DEVMODEA*>(std::calloc(1, size));
    if (mode && DocumentPropertiesA(nullptr, handle.get(), const_cast<char*>(printer), mode, nullptr,
                                    DM_OUT_BUFFER) != IDOK) {
        std::free(mode);
        mode = nullptr;
    }
    return mode;
}

// Turns the next page; drivers that cannot are left as they are.
void SetOrientation(Session& session, bool landscape) {
    if (!session.mode)
        return;
    short wanted = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    if ((session.mode->dmFields & DM_ORIENTATION) && session.mode->dmOrientation == wanted)
        return;
    session.mode->dmFields |= DM_ORIENTATION;
    session.mode->dmOrientation = wanted;
    ResetDCA(session.dc, session.mode);
}

bool PrintOneCopy(HDC dc, const PageImage& image, const PrintContext& context) {
    PrintableArea area{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, LOGPIXELSX),
                       GetDeviceCaps(dc, LOGPIXELSY)};
    if (area.width <= 0 || area.height <= 0 || area.dpiX <= 0 || area.dpiY <= 0)
        return false;
    const ImageHeader& header = *context.image->header;
    PagePlacement place =
        PlaceImage(area, header.width, header.height, header.resolution, context.flags, context.scale);
    if (StartPage(dc) <= 0)
        return false;
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    int lines = StretchDIBits(dc, place.x, place.y, place.width, place.height, 0, 0, header.width, header.height,
                              context.image->pixels, image.Info(), DIB_RGB_COLORS, SRCCOPY);
    return EndPage(dc) > 0 && lines > 0;
}

} // namespace

int Open(const PrinterNames* names, PrinterRecord* record) {
    if (!names || !record || !Filled(names->printer) || !Filled(names->driver))
        return 0;
    Session session{kSessionSignature, 0, nullptr, DefaultMode(names->printer)};
    if (!session.mode)
        return 0; // not an installed printer
    session.dc = CreateDCA(names->driver, names->printer, Filled(names->port) ? names->port : nullptr, session.mode);
    if (!session.dc) {
        std::free(session.mode);
        return 0;
    }
    Store(record, session);
    return 1;
}

int StartDocument(const PrintContext* context) {
    Session session;
    if (!context || !Load(context->printer, session) || session.documentStarted)
        return 0;
    DOCINFOA info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = Filled(context->caption) ? context->caption : "Scan";
    if (StartDocA(session.dc, &info) <= 0)
        return 0;
    session.documentStarted = 1;
    Store(context->printer, session);
    return 1;
}

int PrintPage(const PrintContext* context) {
    Session session;
    if (!context || !Load(context->printer, session) || !session.documentStarted)
        return 0;
    PageImage image(context->image);
    if (!image.Valid())
        return 0;
    SetOrientation(session, WantsLandscape(context->image->header->width, context->image->header->height));
    int copies = context->copies > 0 ? context->copies : 1;
    for (int copy = 0; copy < copies; ++copy)
        if (!PrintOneCopy(session.dc, image, *context))
            return 0;
    return 1;
}

int EndDocument(const PrintContext* context) {
    Session session;
    if (!context || !Load(context->printer, session))
        return 0;
    if (session.documentStarted)
        EndDoc(session.dc);
    DeleteDC(session.dc);
    std::free(session.mode);
    std::memset(context->printer->bytes, 0, sizeof(context->printer->bytes));
    return 1;
}

} // namespace printer_session
