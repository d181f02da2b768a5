REM Korvel 平行二線の設定（45種類の線設定を編集）
REM #jww
REM #cd
REM #e
"%~dp0korvel.exe"
