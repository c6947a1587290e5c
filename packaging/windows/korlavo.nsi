; The Windows installer: korlavo.exe, krlv.exe and krlv-photo.exe for the user alone (the
; default) or for every user of the machine, Start menu entries, the .krlv file type with its
; icon and verbs, and an uninstaller that takes all of it away again. /S installs silently.
; makensis -DVERSION=1.0.0.1 -DKORLAVO=<korlavo.exe> -DKRLV=<krlv.exe> -DKRLV_PHOTO=<krlv-photo.exe>
;          -DICON=<korlavo.ico> -DOUTFILE=<setup.exe> korlavo.nsi; packaging/windows/CMakeLists.txt
; runs it.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define NAME "Korlavo"
!define PUBLISHER "BELNORA"
!define TYPE "Korlavo.Document"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korlavo"
!define SETTINGS_KEY "Software\Korlavo by BELNORA"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_NOUNINSTALL
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

Name "${NAME}"
OutFile "${OUTFILE}"
VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "FileDescription" "${NAME} のインストーラー"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "© ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

; The uninstaller serves the mode it was installed in: for every user where the machine's
; uninstall entry names its folder.
Function un.onInit
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; SHCTX is HKLM for every user, HKCU for one, as SetShellVarContext chose.
Section
  SetOutPath "$INSTDIR"
  File "/oname=korlavo.exe" "${KORLAVO}"
  File "/oname=krlv.exe" "${KRLV}"
  File "/oname=krlv-photo.exe" "${KRLV_PHOTO}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${NAME}"
  CreateShortcut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\korlavo.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}\${NAME} のアンインストール.lnk" "$INSTDIR\uninstall.exe"

  ; The program's second icon is the document's.
  WriteRegStr SHCTX "Software\Classes\${TYPE}" "" "${TYPE}"
  WriteRegStr SHCTX "Software\Classes\${TYPE}\DefaultIcon" "" '"$INSTDIR\korlavo.exe",1'
  WriteRegStr SHCTX "Software\Classes\${TYPE}\shell\open\command" "" '"$INSTDIR\korlavo.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\${TYPE}\shell\print\command" "" '"$INSTDIR\korlavo.exe" /p "%1"'
  WriteRegStr SHCTX "Software\Classes\${TYPE}\shell\printto\command" "" '"$INSTDIR\korlavo.exe" /pt "%1" "%2" "%3" "%4"'
  ReadRegStr $0 SHCTX "Software\Classes\.krlv" ""
  ${If} $0 == ""
  ${OrIf} $0 == "${TYPE}"
    WriteRegStr SHCTX "Software\Classes\.krlv" "" "${TYPE}"
    WriteRegStr SHCTX "Software\Classes\.krlv\ShellNew" "NullFile" ""
  ${EndIf}
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)' ; SHCNE_ASSOCCHANGED

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\korlavo.exe",0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\korlavo.exe"
  Delete "$INSTDIR\krlv.exe"
  Delete "$INSTDIR\krlv-photo.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${NAME}\${NAME}.lnk"
  Delete "$SMPROGRAMS\${NAME}\${NAME} のアンインストール.lnk"
  RMDir "$SMPROGRAMS\${NAME}"

  ; .krlv goes only while it is still ours: another program may have taken it since.
  ReadRegStr $0 SHCTX "Software\Classes\.krlv" ""
  ${If} $0 == "${TYPE}"
    DeleteRegKey SHCTX "Software\Classes\.krlv"
  ${EndIf}
  DeleteRegKey SHCTX "Software\Classes\${TYPE}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"

  ; The user's own settings, part settings and recovery files, which the program keeps under
  ; its name.
  SetShellVarContext current
  DeleteRegKey HKCU "${SETTINGS_KEY}\${NAME}"
  DeleteRegKey /ifempty HKCU "${SETTINGS_KEY}"
  RMDir /r "$APPDATA\${NAME}"
  RMDir /r "$LOCALAPPDATA\${NAME}"
SectionEnd
