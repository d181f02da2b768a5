REM Korvel 壁の範囲作図（範囲選択した中心線に沿って）
REM #jww
REM #cd
REM #zw
REM #h1
REM #hc 範囲作図：壁の中心線（線・円弧・円）を範囲選択してください（「壁にしない」はそのまま残り、「消す」は消えます）
REM #ht1
REM #ht10
REM #e
"%~dp0korvel.exe" 3
