// File names of the scanner family's libraries and programs as the product
// set-up installs them, and the registry paths it writes. The programs fix only
// "EdgeFill.dll", "TovMsg.dll", "EncryptPdf.dll", "Scan.dll",
// "ScanAdvanced.dll" and "PrnDriver.dll"; the other names are ours.
#pragma once

namespace family_names {
// Shared libraries, in the common files folder; their full paths are the values
// "Common Library", "Image Library" and "Edge Fill Library" of the common files key.
constexpr char kCommonLibrary[] = "CommonLib.dll";
constexpr char kImageLibrary[] = "ImageLib.dll";
constexpr char kEdgeFillLibrary[] = "EdgeFill.dll";
// Found by the system's library search: installed into the program folder.
constexpr char kTovMsgLibrary[] = "TovMsg.dll";
constexpr char kEncryptPdfLibrary[] = "EncryptPdf.dll";

// HKLM "Software\Oskarin Corp" and its "Common Files" key.
constexpr char kCompanyKey[] = "Software\\Oskarin Corp";
constexpr char kCommonFilesKey[] = "Software\\Oskarin Corp\\Common Files";
// One key per installed product, named after the product: "Program Folder"
// (text, ends with "\"), "Settings Key" (the product key path below HKLM and
// HKCU), "Common Folder" (where the shared libraries were put).
constexpr char kProductsKey[] = "Software\\Oskarin Corp\\Common Files\\Products";
// Settings keys of the products: kScannersKey "\" product name.
constexpr char kScannersKey[] = "Software\\Oskarin Corp\\Scanners";
} // namespace family_names
