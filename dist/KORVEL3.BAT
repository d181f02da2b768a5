REM Korvel 壁を一括作図（範囲選択した中心線に沿って）
REM #jww
REM #cd
REM #zw
REM #h1
REM #hc 壁の中心線（線・円・円弧）を範囲選択してください（「壁にしない」の線はそのまま残ります）
REM #ht1
REM #ht10
REM #e
"%~dp0korvel.exe" 3
