// Resource identifiers of the button manager; "QuilletRes.dll" carries the same.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_ABOUTBOX 100
#define IDD_QUILLET_DIALOG 102

#define IDP_OLE_INIT_FAILED 100
#define IDS_ABOUTBOX 101
#define IDS_MAIN_TITLE 105

#define ID_BUTTON_CONFIGURATION 32771
#define ID_EXIT 32773
#define ID_SCANNER_UTILITY 32774
#define ID_EXECUTE_FIRST 32775
#define ID_QUIT 32791

#define IDC_SETTINGS_AREA 1004
