; The installer of the Gestione O.S.V. for Windows, built by `make windows` with NSIS:
;   makensis -INPUTCHARSET UTF8 -DFILES=DIR -DVERSION=1.4 -DVERSION_NUMBERS=1,4,0,0
;            -DICON=FILE.ico -DOUTFILE=osv-setup.exe osv-setup.nsi
; It installs for the user who runs it (no administrator needed): the programs in a folder of
; their own, the data folder chosen (existing DOS data is taken as it is, nothing is written
; into it) and remembered in the user's settings by the launcher, and the shortcuts that open
; the suite in its window. The uninstaller removes what was installed and nothing else: the
; data folder and the settings stay.
; Silent use: osv-setup.exe /S [/DATI=C:\OSV] /D=C:\Programmi\OSV   (/D= last on the line)
;             disinstalla.exe /S

Unicode true
; Wine as Debian has it runs 64-bit Windows programs only.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Gestione O.S.V."
!define START_FOLDER "Gestione OSV"
!define SHORTCUT "Gestione O.S.V..lnk"
!define UNINSTALLER "disinstalla.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\GestioneOSV"
!define PROGRAMS_KEY "Software\OSV\Gestione"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Gestione OSV"
InstallDirRegKey HKCU "${PROGRAMS_KEY}" "Programmi"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION_NUMBERS}"
VIFileVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=1040 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1040 "CompanyName" "O.S.V."
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione della ${PRODUCT}"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "LegalCopyright" "O.S.V."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

; The data folder: chosen on its page or with /DATI=; the one already in the settings is offered.
Var DataFolder
Var DataFolderInSettings

!define MUI_WELCOMEPAGE_TEXT "Questa procedura installa la ${PRODUCT} ${VERSION}: la scelta dell'archivio di lavoro, il menu, la stampa dei versamenti delle quote sociali e lo strumento per i file dei dati.$\r$\n$\r$\nSi scelgono due cartelle: quella dei programmi e quella dei dati. I dati già presenti (anche copiati dal vecchio computer DOS) restano come sono.$\r$\n$\r$\nNon servono i permessi di amministratore."
!insertmacro MUI_PAGE_WELCOME

!define MUI_PAGE_HEADER_TEXT "Cartella dei programmi"
!define MUI_PAGE_HEADER_SUBTEXT "Dove mettere i programmi della ${PRODUCT}."
!define MUI_DIRECTORYPAGE_TEXT_TOP "I programmi vanno in una cartella a parte, non nella cartella dei dati (che si sceglie nella pagina seguente)."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Cartella dei programmi"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE ProgramsFolderLeave
!insertmacro MUI_PAGE_DIRECTORY

!define MUI_PAGE_HEADER_TEXT "Cartella dei dati"
!define MUI_PAGE_HEADER_SUBTEXT "Dove sono (o saranno) i dati della sezione e gli archivi di lavoro."
!define MUI_DIRECTORYPAGE_TEXT_TOP "La cartella dei dati contiene sezione.dat, selarchi.dat e gli archivi di lavoro degli anni (come 2025.osv). Una cartella copiata dal vecchio computer DOS va bene così com'è, anche con i nomi in maiuscolo. Se la cartella non c'è, viene creata vuota. L'installazione non scrive nulla nella cartella dei dati e la disinstallazione non la tocca."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Cartella dei dati"
!define MUI_DIRECTORYPAGE_VARIABLE $DataFolder
!define MUI_DIRECTORYPAGE_VERIFYONLEAVE
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DataFolderLeave
!insertmacro MUI_PAGE_DIRECTORY

!insertmacro MUI_PAGE_INSTFILES

!define MUI_FINISHPAGE_TEXT "La ${PRODUCT} è installata. Si avvia dall'icona «${PRODUCT}» sul desktop o nel menu Start; la stampante si sceglie dal menu della Gestione."
!define MUI_FINISHPAGE_RUN "$INSTDIR\avviaosv.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Avvia la ${PRODUCT}"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LEGGIMI.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Mostra il file LEGGIMI"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Italian"

; Whether a folder holds the suite's data (a data file or a work archive): $0 is 1 or 0.
!macro HoldsSuiteData folder
  StrCpy $0 0
  ${If} ${FileExists} "${folder}\sezione.dat"
  ${OrIf} ${FileExists} "${folder}\selarchi.dat"
  ${OrIf} ${FileExists} "${folder}\versamen.arc"
    StrCpy $0 1
  ${EndIf}
  FindFirst $1 $2 "${folder}\*.osv"
  ${If} $2 != ""
    StrCpy $0 1
  ${EndIf}
  FindClose $1
!macroend

Function .onInit
  SetShellVarContext current
  ReadINIStr $DataFolderInSettings "$APPDATA\OSV\osv.ini" "cartella" "dati"
  ${IfNot} ${FileExists} "$DataFolderInSettings\*.*"
    StrCpy $DataFolderInSettings ""
  ${EndIf}
  StrCpy $DataFolder $DataFolderInSettings
  ${If} $DataFolder == ""
    StrCpy $DataFolder "$DOCUMENTS\Gestione OSV"
  ${EndIf}
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/DATI=" $R1
  ${IfNot} ${Errors}
  ${AndIf} $R1 != ""
    StrCpy $DataFolder $R1
  ${EndIf}
FunctionEnd

Function ProgramsFolderLeave
  !insertmacro HoldsSuiteData "$INSTDIR"
  ${If} $0 == 1
    MessageBox MB_ICONEXCLAMATION|MB_OK "La cartella $INSTDIR contiene dati della Gestione: i programmi vanno in una cartella a parte. I dati restano dove sono; la loro cartella si sceglie nella pagina seguente."
    Abort
  ${EndIf}
FunctionEnd

Function DataFolderLeave
  ${If} $DataFolder == $INSTDIR
    MessageBox MB_ICONEXCLAMATION|MB_OK "La cartella dei dati dev'essere diversa da quella dei programmi."
    Abort
  ${EndIf}
FunctionEnd

Section "Programmi"
  ; Also when silent: the programs never go among the data (the old DOS programs there keep
  ; their names too).
  !insertmacro HoldsSuiteData "$INSTDIR"
  ${If} $0 == 1
    DetailPrint "La cartella $INSTDIR contiene dati della Gestione: i programmi vanno in una cartella a parte."
    SetErrorLevel 2
    Abort
  ${EndIf}
  ${If} $DataFolder == $INSTDIR
    DetailPrint "La cartella dei dati dev'essere diversa da quella dei programmi."
    SetErrorLevel 2
    Abort
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "${FILES}\selarchi.exe"
  File "${FILES}\menuosv.exe"
  File "${FILES}\prnquote.exe"
  File "${FILES}\osvdata.exe"
  File "${FILES}\avviaosv.exe"
  File "${FILES}\LEGGIMI.txt"
  File "${FILES}\GUIDA.txt"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The data folder: made when missing, nothing written into it; remembered in the settings
  ; by the launcher (the one writer of osv.ini) unless it is the one already there.
  ${IfNot} ${FileExists} "$DataFolder\*.*"
    CreateDirectory "$DataFolder"
  ${EndIf}
  ${If} $DataFolder != $DataFolderInSettings
    nsExec::ExecToLog '"$INSTDIR\avviaosv.exe" --imposta-cartella "$DataFolder"'
    Pop $1
    ${If} $1 != 0
      DetailPrint "La cartella dei dati non si è potuta ricordare: al primo avvio la Gestione la chiede."
    ${EndIf}
  ${EndIf}

  ; The shortcuts: the launcher opens the window of 80 x 25 and starts in the data folder.
  SetOutPath "$INSTDIR"
  CreateDirectory "$SMPROGRAMS\${START_FOLDER}"
  CreateShortcut "$SMPROGRAMS\${START_FOLDER}\${SHORTCUT}" "$INSTDIR\avviaosv.exe" "" "$INSTDIR\avviaosv.exe" 0 SW_SHOWNORMAL "" "Archivio di lavoro e stampa dei versamenti delle quote sociali"
  CreateShortcut "$SMPROGRAMS\${START_FOLDER}\Cambia la cartella dei dati.lnk" "$INSTDIR\avviaosv.exe" "--cartella" "$INSTDIR\avviaosv.exe" 0 SW_SHOWNORMAL "" "Sceglie un'altra cartella dei dati, poi avvia la Gestione"
  CreateShortcut "$SMPROGRAMS\${START_FOLDER}\Guida della Gestione O.S.V..lnk" "$INSTDIR\GUIDA.txt"
  CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\avviaosv.exe" "" "$INSTDIR\avviaosv.exe" 0 SW_SHOWNORMAL "" "Archivio di lavoro e stampa dei versamenti delle quote sociali"

  WriteRegStr HKCU "${PROGRAMS_KEY}" "Programmi" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "O.S.V."
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\avviaosv.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there, file by file: a folder the user chose may hold other
; things, and the data folder is never named here at all.
Section "Uninstall"
  SetShellVarContext current
  Delete "$DESKTOP\${SHORTCUT}"
  Delete "$SMPROGRAMS\${START_FOLDER}\${SHORTCUT}"
  Delete "$SMPROGRAMS\${START_FOLDER}\Cambia la cartella dei dati.lnk"
  Delete "$SMPROGRAMS\${START_FOLDER}\Guida della Gestione O.S.V..lnk"
  RMDir "$SMPROGRAMS\${START_FOLDER}"
  Delete "$INSTDIR\selarchi.exe"
  Delete "$INSTDIR\menuosv.exe"
  Delete "$INSTDIR\prnquote.exe"
  Delete "$INSTDIR\osvdata.exe"
  Delete "$INSTDIR\avviaosv.exe"
  Delete "$INSTDIR\LEGGIMI.txt"
  Delete "$INSTDIR\GUIDA.txt"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Removed only when empty.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${PROGRAMS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\OSV"
SectionEnd
