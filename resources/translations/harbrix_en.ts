<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>GameSettingsForm</name>
    <message>
        <source>起動設定</source>
        <translation>Launch Settings</translation>
    </message>
    <message>
        <source>BattlEyeを使用しない</source>
        <translation>Do not use BattlEye</translation>
    </message>
</context>
<context>
    <name>GameSettingsPage</name>
    <message>
        <source>検索 (ラベル、キー、セクション)</source>
        <translation>Search (label, key, section)</translation>
    </message>
    <message>
        <source>設定を保存</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>数値ではありません</source>
        <translation>Not a number</translation>
    </message>
    <message>
        <source>設定を保存しました。</source>
        <translation>Settings saved.</translation>
    </message>
    <message>
        <source>設定の保存に失敗しました。</source>
        <translation>The settings could not be saved.</translation>
    </message>
    <message>
        <source> text that is not a number (marked &quot;数値ではありません&quot;). The server may not read it. Save anyway?</source>
        <translation> text that is not a number (marked &quot;Not a number&quot;). The server may not read it. Save anyway?</translation>
    </message>
</context>
<context>
    <name>MyHomePage</name>
    <message>
        <source>サーバーを起動する前の注意</source>
        <translation>Before you start the server</translation>
    </message>
    <message>
        <source>インターネットから参加してもらうには、ルーターでこの PC へのポート開放（UDP %1）が必要です。
</source>
        <translation>For players to join from the internet, the router must forward UDP port %1 to this PC.
</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message numerus="yes">
        <source>%n server(s) still running. They will be asked through the remote console to save the world and exit.</source>
        <translation>
            <numerusform>%n server still running. It will be asked through the remote console to save the world and exit.</numerusform>
            <numerusform>%n servers still running. They will be asked through the remote console to save the world and exit.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>環境設定</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>アカウント設定</source>
        <translation>Account Settings</translation>
    </message>
    <message>
        <source>匿名アクセスを使用する</source>
        <translation>Use anonymous access</translation>
    </message>
</context>
<context>
    <name>WorldRestore</name>
    <message numerus="yes">
        <source> Skipped, as they would have landed outside the world&apos;s folder: %1 and %n more.</source>
        <translation>
            <numerusform> Skipped, as they would have landed outside the world&apos;s folder: %1 and %n more.</numerusform>
            <numerusform> Skipped, as they would have landed outside the world&apos;s folder: %1 and %n more.</numerusform>
        </translation>
    </message>
</context>
</TS>
