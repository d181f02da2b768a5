REM Korvel 平行二線を作図（基準線・始点・終点を指示）
REM #jww
REM #cd
REM #zw
REM #1ln 基準線を指示してください
REM #2 始点を指示してください
REM #3 終点を指示してください
REM #e
"%~dp0korvel.exe" 1
