REM Korvel 平行二線を作図（前回の基準線に沿って始点・終点を指示）
REM #jww
REM #cd
REM #zw
REM #2 始点を指示してください
REM #3 終点を指示してください
REM #e
"%~dp0korvel.exe" 2
