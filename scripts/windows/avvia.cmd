@echo off
rem Avvia la Gestione O.S.V. da questa cartella, senza installazione.
rem Di solito la cartella dei dati e' quella scelta al primo avvio (ricordata
rem nelle impostazioni, %APPDATA%\OSV\osv.ini): avviaosv.exe entra li' e avvia
rem selarchi in una finestra di 80 colonne per 25 righe.
rem Per usare sempre una cartella dei dati precisa (per esempio su una
rem chiavetta), scriverne il percorso dopo "set DATI=" qui sotto, come in
rem     set DATI=C:\OSV
set DATI=
if "%DATI%"=="" goto settings
if not exist "%DATI%\" goto failed
mode con cols=80 lines=25 >nul 2>&1
cd /d "%DATI%"
"%~dp0selarchi.exe"
exit /b %ERRORLEVEL%
:settings
"%~dp0avviaosv.exe" %*
exit /b %ERRORLEVEL%
:failed
echo La cartella dei dati %DATI% non c'e'.
pause
exit /b 2
