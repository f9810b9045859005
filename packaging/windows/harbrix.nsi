; The per-user Windows installer of Harbrix: no administrator rights, installed
; under the user's own programs folder, with a Start menu entry and an entry in
; "Apps & features" whose uninstaller removes exactly what was installed, and
; the user's own data (settings, history, stored passwords) only when asked.
; makensis -DSTAGE=<installed folder> -DVERSION=<x.y.z> -DICON=<harbrix.ico> -DOUTPUT=<setup.exe>
;          -DUNINSTALL_FILES=<list> harbrix.nsi
;
; Silently: "setup.exe /S" installs; "Uninstall Harbrix.exe /S" uninstalls and
; keeps the user's data; "/S /REMOVEDATA" removes that too.
; A 64-bit installer for a 64-bit program (and one that 64-bit-only Wine runs).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "nsDialogs.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Harbrix"
!define UNINSTALLER "Uninstall Harbrix.exe"
; Where Harbrix keeps what is the user's: QSettings' registry key, and the
; folder of its history and its one-instance lock.
!define SETTINGS_KEY "Software\Harbrix\Harbrix"
!define DATA_FOLDER "$LOCALAPPDATA\Harbrix\Harbrix"
; Its stored secrets in Credential Manager: the Steam password ("Harbrix/password")
; and the Discord webhook ("Harbrix Discord webhook/password"), all named "Harbrix…".
!define CREDENTIALS "Harbrix*"
!define CRED_TYPE_GENERIC 1

Name "Harbrix"
OutFile "${OUTPUT}"
InstallDir "$LOCALAPPDATA\Programs\Harbrix"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Harbrix"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Harbrix ${VERSION} installer"
VIAddVersionKey /LANG=1033 "CompanyName" "Harbrix"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2027 the Harbrix developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\harbrix.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
UninstPage custom un.UserDataPage un.UserDataPageLeave
!insertmacro MUI_UNPAGE_INSTFILES

; The installer speaks the user's language: Japanese on a Japanese Windows,
; English (the first) otherwise.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString UserDataTitle ${LANG_ENGLISH} "Your data"
LangString UserDataTitle ${LANG_JAPANESE} "あなたのデータ"
LangString UserDataSubtitle ${LANG_ENGLISH} "Choose whether Harbrix's own data of yours goes too."
LangString UserDataSubtitle ${LANG_JAPANESE} "Harbrix が保存したあなたのデータも削除するかどうかを選んでください。"
LangString UserDataChoice ${LANG_ENGLISH} "Also remove my Harbrix settings, history and stored password (servers, worlds and backups are not touched)"
LangString UserDataChoice ${LANG_JAPANESE} "Harbrix の設定・履歴・保存したパスワードも削除する（サーバー、ワールド、バックアップには触れません）"
LangString RunHarbrix ${LANG_ENGLISH} "Run Harbrix"
LangString RunHarbrix ${LANG_JAPANESE} "Harbrix を起動する"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunHarbrix)"

Var removeUserData
Var userDataBox

Section "Harbrix"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\Harbrix.lnk" "$INSTDIR\harbrix.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Harbrix"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Harbrix"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\harbrix.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  ; Off unless asked for, on the page or by /REMOVEDATA.
  StrCpy $removeUserData 0
  ${un.GetParameters} $0
  ClearErrors
  ${un.GetOptions} $0 "/REMOVEDATA" $1
  ${IfNot} ${Errors}
    StrCpy $removeUserData 1
  ${EndIf}
FunctionEnd

Function un.UserDataPage
  !insertmacro MUI_HEADER_TEXT "$(UserDataTitle)" "$(UserDataSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateCheckbox} 0 0 100% 36u "$(UserDataChoice)"
  Pop $userDataBox
  ${If} $removeUserData == 1
    ${NSD_Check} $userDataBox
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function un.UserDataPageLeave
  ${NSD_GetState} $userDataBox $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $removeUserData 1
  ${Else}
    StrCpy $removeUserData 0
  ${EndIf}
FunctionEnd

; Deletes every generic credential of the user named "Harbrix…".
Function un.RemoveStoredPasswords
  System::Call 'advapi32::CredEnumerateW(w "${CREDENTIALS}", i 0, *i .r1, *p .r2) i .r0'
  ${If} $0 == 0
    Return
  ${EndIf}
  StrCpy $3 0
  ${DoWhile} $3 < $1
    ; The array's element $3: a pointer to a CREDENTIALW, whose Type is its
    ; second DWORD and TargetName the pointer after the first two.
    IntOp $4 $3 * 8
    IntOp $4 $2 + $4
    System::Call '*$4(p .r5)'
    System::Call '*$5(i, i .r6, p .r7)'
    System::Call 'advapi32::CredDeleteW(p r7, i r6, i 0) i'
    IntOp $3 $3 + 1
  ${Loop}
  System::Call 'advapi32::CredFree(p r2)'
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Harbrix.lnk"
  !include "${UNINSTALL_FILES}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Starting at sign-in would run the program just removed.
  DeleteRegValue HKCU "Software\Microsoft\Windows\CurrentVersion\Run" "Harbrix"
  ${If} $removeUserData == 1
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "Software\Harbrix"
    RMDir /r "${DATA_FOLDER}"
    RMDir "$LOCALAPPDATA\Harbrix"
    Call un.RemoveStoredPasswords
  ${EndIf}
SectionEnd
