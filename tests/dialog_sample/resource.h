#pragma once
#define IDD_SAMPLE 100
#define IDD_NAME 200
#define IDC_NAME 1001
#define IDC_FORMAT 1002
#define IDC_DUPLEX 1003
#define IDC_APPLY 1004
#define IDC_RESULT 1005
#define IDC_ASK 1006
#define IDC_RENAME 1007
#define IDC_NEW_NAME 2001
#define IDS_TITLE 1
#define IDS_QUESTION 2
