#include "app/Messages.h"

#include <string>

// The project's version, as the version resource of the executable has it.
String WindowTitle() { return String(kToolName) + u" " + Utf8ToText(KORVEL_VERSION); }

const String& MessageText(RunMessage m) {
  static const String kNoExchangeFile =
      u"CAD から渡されるファイル（JWC_TEMP.TXT）がないため、何もしませんでした。"
      u"BAT ファイルはエクスプローラーからではなく、CAD の外部変形から実行してください。";
  static const String kNoRememberedLine = u"前回の基準線がありません。先に KORVEL1 で線を指示してください。";
  static const String kNoCentreLine =
      u"選択したものの中に壁の中心線（線・円弧・円）がないため、作図しませんでした。"
      u"中心線を含めて範囲選択してください。";
  static const String kEveryLineSkipped =
      u"選択した中心線はすべて、範囲作図の壁種で「壁にしない」になっているため、作図しませんでした。"
      u"設定画面の「範囲作図の壁種…」で壁にする線を選んでください。";
  static const String kAnswerNotWritten =
      u"作図結果を JWC_TEMP.TXT に書き込めなかったため、作図しませんでした。"
      u"korvel.exe のフォルダに書き込めるか、ディスクに空きがあるかを確かめてください。";
  switch (m) {
    case RunMessage::NoExchangeFile: return kNoExchangeFile;
    case RunMessage::NoRememberedLine: return kNoRememberedLine;
    case RunMessage::NoCentreLine: return kNoCentreLine;
    case RunMessage::EveryLineSkipped: return kEveryLineSkipped;
    case RunMessage::AnswerNotWritten: break;
  }
  return kAnswerNotWritten;
}

String SettingsNotSavedText(const String& fileName, platform::WriteResult why) {
  String reason;
  switch (why) {
    case platform::WriteResult::ReadOnly:
      reason = u"ファイルが読み取り専用になっているか、フォルダに書き込む権限がありません。";
      break;
    case platform::WriteResult::InUse:
      reason = u"ほかのプログラムがファイルを開いています。そのプログラムでファイルを閉じてください。";
      break;
    case platform::WriteResult::DiskFull:
      reason = u"ディスクの空きが足りません。";
      break;
    case platform::WriteResult::Written:
    case platform::WriteResult::Failed:
      reason = u"ファイルに書き込めませんでした。";
      break;
  }
  return u"設定を " + fileName + u" に保存できませんでした。" + reason +
         u"\n\n変更はそのまま残っています。原因を取り除いてからもう一度 OK を押すか、"
         u"キャンセルで変更を取り消してください。";
}

String TypedProblemTip(TypedProblem problem, bool width) {
  if (problem == TypedProblem::None) return String();
  if (width) return u"線幅は -1～30000 の整数で入力してください（-1 は現在の線幅）。";
  return u"数値を入力してください（例：75、-37.5）。";
}

String TypedProblemMessage(int32_t number, const String& box, const String& typed, TypedProblem problem, bool width) {
  const String what = problem == TypedProblem::WidthOutOfRange ? u"は -1～30000 の範囲にありません。"
                                                               : u"は数値として読めません。";
  return u"線設定 " + Utf8ToText(std::to_string(number)) + u" の「" + box + u"」に入力された「" + typed + u"」" +
         what + TypedProblemTip(problem, width) +
         u"\n\n直してからもう一度 OK を押すか、キャンセルで変更を取り消してください。";
}
