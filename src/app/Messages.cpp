/*
 * Puts together the texts shown to the user, from fixed sentences and from values the caller
 * passes in, such as a file name, a line number or what was typed. Nothing here displays a text:
 * the callers get a string and show it. Messages for a stopped run are fixed and returned by
 * reference, while the others are composed on each call from what happened, the value concerned
 * and what to do next. For typed numbers, the tip at a box and the message on OK share one wording
 * of the rule.
 */
#include "app/Messages.h"

#include <string>

// The project's version, as the version resource of the executable has it.
String WindowTitle() { return String(kToolName) + u" " + Utf8ToText(KORVEL_VERSION); }

// Each sentence of a message that stops a run on a line of its own: the box
// stays narrow, and what happened stands apart from what to do.
const String& MessageText(RunMessage m) {
  static const String kNoExchangeFile =
      u"CAD から渡されるファイル（JWC_TEMP.TXT）がないため、何もしませんでした。\n"
      u"BAT ファイルはエクスプローラーからではなく、CAD の外部変形から実行してください。";
  static const String kNoRememberedLine = u"前回の基準線がありません。\n先に KORVEL1 で線を指示してください。";
  static const String kNoCentreLine =
      u"選択したものの中に壁の中心線（線・円弧・円）がないため、作図しませんでした。\n"
      u"中心線を含めて範囲選択してください。";
  static const String kEveryLineSkipped =
      u"選択した中心線はすべて、範囲作図の壁種で「壁にしない」になっているため、作図しませんでした。\n"
      u"設定画面の「範囲作図の壁種…」で壁にする線を選んでください。";
  static const String kNothingLeftToWall =
      u"選択したものは範囲作図の壁種で「消す」か「壁にしない」になっていて、壁にする中心線が残らないため、"
      u"何も消さず、作図もしませんでした。\n"
      u"中心線を含めて範囲選択するか、設定画面の「範囲作図の壁種…」で確かめてください。";
  static const String kAnswerNotWritten =
      u"作図結果を JWC_TEMP.TXT に書き込めなかったため、作図しませんでした。\n"
      u"korvel.exe のフォルダに書き込めるか、ディスクに空きがあるかを確かめてください。";
  // AnswerNotWritten is handled by the return after the switch, so every path returns a text; the
  // references stay valid because the strings are static.
  switch (m) {
    case RunMessage::NoExchangeFile: return kNoExchangeFile;
    case RunMessage::NoRememberedLine: return kNoRememberedLine;
    case RunMessage::NoCentreLine: return kNoCentreLine;
    case RunMessage::EveryLineSkipped: return kEveryLineSkipped;
    case RunMessage::NothingLeftToWall: return kNothingLeftToWall;
    case RunMessage::AnswerNotWritten: break;
  }
  return kAnswerNotWritten;
}

namespace {

// What a line of the wall-kind table must be, for the problem found in it.
String WallKindLineRule(WallKindTableProblem::Kind kind, WallKindTable::Key key) {
  using Kind = WallKindTableProblem::Kind;
  using Key = WallKindTable::Key;
  switch (kind) {
    case Kind::Unreadable:
      return u"ほかのプログラムがファイルを開いていないか確かめてください。";
    case Kind::UnknownKey:
      return u"見分け方は key=none、key=colour、key=linetype、key=layer のどれかにしてください。";
    case Kind::NoKeyLine:
      return u"最初の行（空行を除く）には、key=colour のように見分け方を書いてください。";
    case Kind::NotNameAndTarget:
      return u"各行は 1=3 のように「値=設定」の形で、半角の英数字で書いてください。";
    case Kind::UnknownName:
      // The rule for a name depends on the key: 1 to 9 and other for colours and line types, 0 to
      // 9 and A to F for layers, and no value lines at all for none.
      if (key == Key::None) return u"見分け方が none のときは、値の行は書きません。";
      if (key == Key::Layer) return u"レイヤで見分けるときの値は 0～9 と A～F です。";
      return u"線色・線種で見分けるときの値は 1～9 と other です。";
    case Kind::UnknownTarget:
      return u"設定は 1～45 の番号か、current、skip、erase のどれかにしてください。";
    case Kind::NameTwice:
      return u"同じ値が前の行にも書かれているので、どちらか一行にしてください。";
  }
  return String();
}

}  // namespace

String WallKindTableProblemText(const String& fileName, const WallKindTableProblem& problem,
                                WallKindTable::Key key) {
  const String where = problem.line == 0 ? String()
                                         : u" の " + Utf8ToText(std::to_string(problem.line)) + u" 行目「" +
                                               problem.text + u"」";
  return u"範囲作図の壁種のファイル " + fileName + where + u"を読めないため、何も消さず、作図もしませんでした。\n" +
         WallKindLineRule(problem.kind, key) + u"\n" + fileName +
         u" をテキストエディタで直すか、設定画面の「範囲作図の壁種…」で選び直して「ＯＫ」を押してください。";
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
    // Written is no failure, but shares the general reason so that the message is never left
    // without one.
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

namespace {

String TypedProblemSentence(const TypedProblemAt& p) {
  // Text in the width's box that is no number is called unreadable here, and the tip that follows
  // still names the width range, because it goes by p.width.
  const String what = p.problem == TypedProblem::WidthOutOfRange ? u"は -1～30000 の範囲にありません。"
                                                                 : u"は数値として読めません。";
  return u"線設定 " + Utf8ToText(std::to_string(p.number)) + u" の「" + p.box + u"」に入力された「" + p.typed + u"」" +
         what + TypedProblemTip(p.problem, p.width);
}

}  // namespace

String TypedProblemMessage(const std::vector<TypedProblemAt>& problems) {
  String text;
  // A single problem is told in one sentence; with two or more, their count comes first and each
  // gets a bulleted line.
  if (problems.size() == 1) {
    text = TypedProblemSentence(problems[0]);
  } else {
    text = Utf8ToText(std::to_string(problems.size())) + u" か所の値を直してください。";
    for (const TypedProblemAt& p : problems) text += u"\n・" + TypedProblemSentence(p);
  }
  return text + u"\n\n直してからもう一度 OK を押すか、キャンセルで変更を取り消してください。";
}
