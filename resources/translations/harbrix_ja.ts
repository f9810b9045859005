<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>ActivityHistory</name>
    <message>
        <source>The history in %1 cannot be opened: %2</source>
        <translation>%1 の履歴を開けません: %2</translation>
    </message>
    <message>
        <source>The history in %1 cannot be read, nor set aside.</source>
        <translation>%1 の履歴は読み込めず、別名で残すこともできません。</translation>
    </message>
</context>
<context>
    <name>ActivityHistoryDialog</name>
    <message>
        <source>History: %1</source>
        <translation>履歴：%1</translation>
    </message>
    <message>
        <source>Nothing has happened to this server yet.</source>
        <translation>このサーバーにはまだ履歴がありません。</translation>
    </message>
</context>
<context>
    <name>AddServerDialog</name>
    <message>
        <source>Install directory</source>
        <translation>インストール先フォルダー</translation>
    </message>
    <message>
        <source>A server is installed in this directory already</source>
        <translation>このフォルダーにはサーバーがインストール済み</translation>
    </message>
    <message>
        <source>Install a new server into this directory</source>
        <translation>このフォルダーに新しくサーバーをインストールする</translation>
    </message>
    <message>
        <source>Add Server</source>
        <translation>サーバーを追加</translation>
    </message>
    <message>
        <source>e.g. Ragnarok</source>
        <translation>例：Ragnarok</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>The cluster of %1</source>
        <translation>%1 のクラスター</translation>
    </message>
    <message>
        <source>Cluster</source>
        <translation>クラスター</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Enter the directory the server is (or is to be) installed in.</source>
        <translation>サーバーがインストールされている（またはインストールする）フォルダーを入力してください。</translation>
    </message>
    <message>
        <source>No server is installed in this directory: %1 is not there.</source>
        <translation>このフォルダーにはサーバーがインストールされていません。%1 がありません。</translation>
    </message>
    <message>
        <source>Only Harbrix shows this name; players never see it.</source>
        <translation>この名前は Harbrix の中だけで使います。プレイヤーには見えません。</translation>
    </message>
    <message>
        <source>e.g. Ragnarok PvE – friends welcome</source>
        <translation>例: Ragnarok PvE – だれでも歓迎</translation>
    </message>
    <message>
        <source>The name players search for in the game&apos;s server list (SessionName).</source>
        <translation>プレイヤーがゲームのサーバー一覧で検索する名前（SessionName）です。</translation>
    </message>
    <message>
        <source>Name in Harbrix</source>
        <translation>Harbrix での名前</translation>
    </message>
    <message>
        <source>Session name</source>
        <translation>セッション名</translation>
    </message>
</context>
<context>
    <name>ByteSize</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 バイト</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
</context>
<context>
    <name>ClusterFields</name>
    <message>
        <source>Join a cluster, so that players can move between its servers</source>
        <translation>クラスターに参加し、プレイヤーがクラスター内のサーバー間を移動できるようにする</translation>
    </message>
    <message>
        <source>Cluster folder</source>
        <translation>クラスターフォルダー</translation>
    </message>
    <message>
        <source>Cluster id</source>
        <translation>クラスター ID</translation>
    </message>
    <message>
        <source>Every server of the cluster is started with the same id.</source>
        <translation>クラスター内のすべてのサーバーを同じ ID で起動します。</translation>
    </message>
    <message>
        <source>Empty: the server&apos;s own folder</source>
        <translation>空欄：サーバー自身のフォルダー</translation>
    </message>
    <message>
        <source>Servers of the cluster on other computers reach the transfers through a shared folder.</source>
        <translation>他のコンピューター上のクラスターのサーバーは、共有フォルダーを通じて転送データにアクセスします。</translation>
    </message>
    <message>
        <source>Enter the id that every server of the cluster is started with.</source>
        <translation>クラスター内のすべてのサーバーを起動するときの ID を入力してください。</translation>
    </message>
    <message>
        <source>A cluster id is at most %1 characters long.</source>
        <translation>クラスター ID は %1 文字以内です。</translation>
    </message>
    <message>
        <source>A cluster id holds only letters, digits, &quot;-&quot; and &quot;_&quot;, and begins with a letter or a digit.</source>
        <translation>クラスター ID に使えるのは英字、数字、「-」と「_」だけで、英字か数字で始まります。</translation>
    </message>
    <message>
        <source>The folder cannot hold quotation marks or control characters.</source>
        <translation>フォルダーに引用符や制御文字は使えません。</translation>
    </message>
    <message>
        <source>The folder cannot hold spaces: the server splits its options at spaces. Choose a folder whose path has none.</source>
        <translation>フォルダーに空白は使えません。サーバーは空白でオプションを区切るためです。パスに空白を含まないフォルダーを選んでください。</translation>
    </message>
    <message>
        <source>The folder&apos;s path is at most %1 characters long.</source>
        <translation>フォルダーのパスは %1 文字以内です。</translation>
    </message>
    <message>
        <source>Same cluster as</source>
        <translation>同じクラスターのサーバー</translation>
    </message>
    <message>
        <source>Choose a server…</source>
        <translation>サーバーを選択…</translation>
    </message>
</context>
<context>
    <name>ComingEvents</name>
    <message>
        <source>restart at %1 (in %2)</source>
        <translation>%1に再起動（%2後）</translation>
    </message>
    <message>
        <source>backup in %1</source>
        <translation>%1後にバックアップ</translation>
    </message>
    <message>
        <source>update check in %1</source>
        <translation>%1後に更新確認</translation>
    </message>
</context>
<context>
    <name>ConnectionCheck</name>
    <message>
        <source>The server does not run.</source>
        <translation>サーバーは実行されていません。</translation>
    </message>
    <message>
        <source>Start it with Run Server, then check again.</source>
        <translation>「サーバーを起動」で起動してから、もう一度確認してください。</translation>
    </message>
    <message>
        <source>The server is still starting.</source>
        <translation>サーバーはまだ起動中です。</translation>
    </message>
    <message>
        <source>Players can join once its row says Ready; check again then.</source>
        <translation>行に「稼働中」と表示されるとプレイヤーが参加できます。そのときもう一度確認してください。</translation>
    </message>
    <message>
        <source>The system does not list its UDP ports.</source>
        <translation>システムが UDP ポートの一覧を示しません。</translation>
    </message>
    <message>
        <source>The server listens on UDP port %1.</source>
        <translation>サーバーは UDP ポート %1 で待ち受けています。</translation>
    </message>
    <message>
        <source>UDP port %1 is taken, but the system does not say by which program.</source>
        <translation>UDP ポート %1 は使用中ですが、どのプログラムが使っているかをシステムが示しません。</translation>
    </message>
    <message>
        <source>Another program holds UDP port %1, not the server.</source>
        <translation>UDP ポート %1 はサーバーではなく別のプログラムが使っています。</translation>
    </message>
    <message>
        <source>Close that program, or give the server another game port in Settings.</source>
        <translation>そのプログラムを終了するか、設定でサーバーに別のゲームポートを指定してください。</translation>
    </message>
    <message>
        <source>The server does not listen on UDP port %1.</source>
        <translation>サーバーは UDP ポート %1 で待ち受けていません。</translation>
    </message>
    <message>
        <source>Look at the server&apos;s log (Follow Log) for why, and start it again.</source>
        <translation>サーバーのログ（「ログを表示」）で理由を確認し、もう一度起動してください。</translation>
    </message>
    <message>
        <source>Windows Firewall lets players in at UDP port %1.</source>
        <translation>Windows ファイアウォールは UDP ポート %1 へのプレイヤーの接続を許可しています。</translation>
    </message>
    <message>
        <source>Windows Firewall has no rule that lets players in at UDP port %1.</source>
        <translation>Windows ファイアウォールに UDP ポート %1 へのプレイヤーの接続を許可する規則がありません。</translation>
    </message>
    <message>
        <source>Allow the server&apos;s executable at this port alone (Windows asks for leave).</source>
        <translation>サーバーの実行ファイルにこのポートだけを許可してください（Windows が許可を求めます）。</translation>
    </message>
    <message>
        <source>The remote console&apos;s port %1 is open to other computers: anyone who learns the admin password can command the server. Harbrix never opens it; remove that rule in Windows Firewall.</source>
        <translation>リモートコンソールのポート %1 がほかのコンピューターに開かれています。管理者パスワードを知った人は誰でもサーバーを操作できます。Harbrix がこのポートを開くことはありません。Windows ファイアウォールでその規則を削除してください。</translation>
    </message>
    <message>
        <source>Forward the port by hand: open your router&apos;s page in a browser and forward UDP port %1 to this PC&apos;s local address%2.</source>
        <translation>手動でポートを転送してください：ブラウザーでルーターの設定ページを開き、UDP ポート %1 をこの PC のローカルアドレス%2へ転送します。</translation>
    </message>
    <message>
        <source>The router&apos;s external address %1 is in 100.64.0.0/10: your provider shares one public address among many customers (carrier-grade NAT).</source>
        <translation>ルーターの外部アドレス %1 は 100.64.0.0/10 の範囲です。プロバイダーが 1 つのグローバルアドレスを多くの利用者で共有しています（キャリアグレード NAT）。</translation>
    </message>
    <message>
        <source>A port forward cannot help; ask the provider for a public address or use a tunnel.</source>
        <translation>ポート転送では解決できません。プロバイダーにグローバルアドレスを依頼するか、トンネルを使ってください。</translation>
    </message>
    <message>
        <source>The router&apos;s external address %1 is a private one: another router stands between it and the internet.</source>
        <translation>ルーターの外部アドレス %1 はプライベートアドレスです。このルーターとインターネットの間に別のルーターがあります。</translation>
    </message>
    <message>
        <source>Forward UDP port %1 on that router too, to this router&apos;s address, or put this router in its bridge mode.</source>
        <translation>そのルーターでも UDP ポート %1 をこのルーターのアドレスへ転送するか、このルーターをブリッジモードにしてください。</translation>
    </message>
    <message>
        <source>The router (external address %1) forwards UDP port %2 to this PC (%3).</source>
        <translation>ルーター（外部アドレス %1）は UDP ポート %2 をこの PC（%3）へ転送しています。</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>The router forwards UDP port %1 to another computer (%2).</source>
        <translation>ルーターは UDP ポート %1 を別のコンピューター（%2）へ転送しています。</translation>
    </message>
    <message>
        <source>Remove that forward on the router&apos;s page, or give the server another game port in Settings.</source>
        <translation>ルーターの設定ページでその転送を削除するか、設定でサーバーに別のゲームポートを指定してください。</translation>
    </message>
    <message>
        <source>The router (external address %1) does not forward UDP port %2.</source>
        <translation>ルーター（外部アドレス %1）は UDP ポート %2 を転送していません。</translation>
    </message>
    <message>
        <source>Forward it to this PC (%1).</source>
        <translation>この PC（%1）へ転送してください。</translation>
    </message>
    <message>
        <source>The installed build is unknown.</source>
        <translation>インストールされているビルドは不明です。</translation>
    </message>
    <message>
        <source>Install Server installs the newest build.</source>
        <translation>「サーバーをインストール」で最新のビルドをインストールします。</translation>
    </message>
    <message>
        <source>The installed build is %1; Steam has not been asked for its public build.</source>
        <translation>インストールされているビルドは %1 です。Steam にはまだ公開ビルドを問い合わせていません。</translation>
    </message>
    <message>
        <source>Check for Update in the server&apos;s row asks Steam.</source>
        <translation>サーバーの行の「アップデートを確認」で Steam に問い合わせます。</translation>
    </message>
    <message>
        <source>The server runs build %1, older than the players&apos; build %2: players with the newer game do not see it.</source>
        <translation>サーバーはビルド %1 で、プレイヤーのビルド %2 より古いため、新しいゲームのプレイヤーには表示されません。</translation>
    </message>
    <message>
        <source>Install Server updates it (stop the server first).</source>
        <translation>「サーバーをインストール」で更新します（先にサーバーを停止してください）。</translation>
    </message>
    <message>
        <source>The server&apos;s build %1 is the public one.</source>
        <translation>サーバーのビルド %1 は公開ビルドです。</translation>
    </message>
    <message>
        <source>The server&apos;s GameUserSettings.ini could not be read.</source>
        <translation>サーバーの GameUserSettings.ini を読み込めませんでした。</translation>
    </message>
    <message>
        <source>Run the server once; it writes its session name there.</source>
        <translation>サーバーを一度起動してください。サーバーがそこにセッション名を書き込みます。</translation>
    </message>
    <message>
        <source>&lt;your public address&gt;</source>
        <translation>&lt;あなたのグローバルアドレス&gt;</translation>
    </message>
    <message>
        <source>(no session name set)</source>
        <translation>（セッション名が未設定）</translation>
    </message>
    <message>
        <source>The server browser lists it as &quot;%1&quot;.</source>
        <translation>サーバーブラウザーには「%1」として表示されます。</translation>
    </message>
    <message>
        <source>Players find it under &quot;Unofficial&quot; with &quot;Show player servers&quot; ticked, or type open %1:%2 in the game&apos;s console.</source>
        <translation>プレイヤーは「Unofficial」で「Show player servers」にチェックを入れて探すか、ゲームのコンソールで open %1:%2 と入力します。</translation>
    </message>
    <message>
        <source>Server: %1
Address: %2
Port: %3
Password: %4
In game: Join Game, &quot;Unofficial&quot;, tick &quot;Show player servers&quot; and search for the name, or press Tab and type: open %2:%3</source>
        <translation>サーバー：%1
アドレス：%2
ポート：%3
パスワード：%4
ゲーム内：「Join Game」→「Unofficial」で「Show player servers」にチェックを入れて名前を検索するか、Tab キーを押して次を入力：open %2:%3</translation>
    </message>
    <message>
        <source>needed (ask the host)</source>
        <translation>必要（ホストに尋ねてください）</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>ConnectionCheckDialog</name>
    <message>
        <source>The server listens</source>
        <translation>サーバーが待ち受けている</translation>
    </message>
    <message>
        <source>Windows Firewall lets it in</source>
        <translation>Windows ファイアウォールが許可している</translation>
    </message>
    <message>
        <source>The router forwards it</source>
        <translation>ルーターが転送している</translation>
    </message>
    <message>
        <source>The build matches the players&apos;</source>
        <translation>ビルドがプレイヤーと一致している</translation>
    </message>
    <message>
        <source>How to find it</source>
        <translation>見つけ方</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>確認中…</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>合格</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>不合格</translation>
    </message>
    <message>
        <source>Could not tell</source>
        <translation>判定できません</translation>
    </message>
    <message>
        <source>Allow in Windows Firewall</source>
        <translation>Windows ファイアウォールで許可</translation>
    </message>
    <message>
        <source>Forward on the Router</source>
        <translation>ルーターで転送</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Install Server</source>
        <translation>サーバーをインストール</translation>
    </message>
    <message>
        <source>Copy Join Details</source>
        <translation>参加情報をコピー</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>もう一度確認</translation>
    </message>
    <message>
        <source>Check Connection: %1</source>
        <translation>接続の確認：%1</translation>
    </message>
    <message>
        <source>The check reads this PC and asks your router; it sends nothing to the internet.</source>
        <translation>この確認はこの PC を調べ、ルーターに問い合わせるだけで、インターネットには何も送信しません。</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>完了しました。</translation>
    </message>
    <message>
        <source>The join details are on the clipboard (without the password).</source>
        <translation>参加情報をクリップボードにコピーしました（パスワードは含みません）。</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>処理中…</translation>
    </message>
</context>
<context>
    <name>ConnectionFields</name>
    <message>
        <source>Game port</source>
        <translation>ゲームポート</translation>
    </message>
    <message>
        <source>The UDP port players connect to; open it in the firewall and the router.</source>
        <translation>プレイヤーが接続する UDP ポートです。ファイアウォールとルーターで開放してください。</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>プレイヤー</translation>
    </message>
    <message>
        <source>PC only</source>
        <translation>PC のみ</translation>
    </message>
    <message>
        <source>All platforms: PC, Xbox and PlayStation</source>
        <translation>すべてのプラットフォーム：PC、Xbox、PlayStation</translation>
    </message>
    <message>
        <source>The remote console (RCON) uses port %1 too, as GameUserSettings.ini sets it. Choose another game port, or another RCONPort there.</source>
        <translation>GameUserSettings.ini の設定により、リモートコンソール（RCON）もポート %1 を使用します。別のゲームポートを選ぶか、そこで別の RCONPort を設定してください。</translation>
    </message>
    <message>
        <source>%1 uses port %2 as its game port too.</source>
        <translation>%1 もポート %2 をゲームポートとして使用します。</translation>
    </message>
    <message>
        <source>%1&apos;s remote console (RCON) uses port %2 too.</source>
        <translation>%1 のリモートコンソール（RCON）もポート %2 を使用します。</translation>
    </message>
    <message>
        <source>The remote console (RCON) port %1 in GameUserSettings.ini is also %2&apos;s game port. Choose another RCONPort there.</source>
        <translation>GameUserSettings.ini のリモートコンソール（RCON）のポート %1 は、%2 のゲームポートでもあります。そこで別の RCONPort を選んでください。</translation>
    </message>
    <message>
        <source>The remote console (RCON) port %1 in GameUserSettings.ini is also %2&apos;s. Choose another RCONPort in one of the two servers&apos; GameUserSettings.ini.</source>
        <translation>GameUserSettings.ini のリモートコンソール（RCON）のポート %1 は、%2 のリモートコンソールでも使われています。どちらかのサーバーの GameUserSettings.ini で別の RCONPort を選んでください。</translation>
    </message>
</context>
<context>
    <name>ConsoleLines</name>
    <message>
        <source>[Earlier output was dropped: the console keeps only its newest lines.]</source>
        <translation>[古い出力は破棄されました：コンソールには最新の行のみが保持されます。]</translation>
    </message>
</context>
<context>
    <name>ConsolePanel</name>
    <message>
        <source>Save Console Output</source>
        <translation>コンソール出力の保存</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>テキスト ファイル (*.txt);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Close Console</source>
        <translation>コンソールを閉じる</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>名前を付けて保存…</translation>
    </message>
    <message>
        <source>the file could not be written</source>
        <translation>ファイルに書き込めませんでした</translation>
    </message>
    <message>
        <source>Error: The console could not be saved to %1: %2</source>
        <translation>エラー：コンソールの内容を %1 に保存できませんでした：%2</translation>
    </message>
</context>
<context>
    <name>ConsoleView</name>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Show the newest output and keep following it</source>
        <translation>最新の出力を表示し、以降の出力にも追従します</translation>
    </message>
    <message>
        <source>new output ↓</source>
        <translation>新しい出力 ↓</translation>
    </message>
</context>
<context>
    <name>DirectoryField</name>
    <message>
        <source>Browse…</source>
        <translation>参照…</translation>
    </message>
    <message>
        <source>Browse for </source>
        <translation>参照：</translation>
    </message>
</context>
<context>
    <name>DiscordWebhook</name>
    <message>
        <source>%1 It was tried for %2.</source>
        <translation>%1 %2 の間試しました。</translation>
    </message>
</context>
<context>
    <name>Downloader</name>
    <message>
        <source>%1 the server sent the file compressed (%2), but the compressed data is damaged, so it could not be read.</source>
        <translation>%1 サーバーからファイルが圧縮された形式（%2）で送信されましたが、圧縮データが破損しているため読み取れませんでした。</translation>
    </message>
    <message>
        <source>encoding unknown</source>
        <translation>圧縮形式不明</translation>
    </message>
    <message>
        <source>%1 the connection to %2 failed without a reason being given.</source>
        <translation>%1 %2 への接続が失敗しました（理由は示されていません）。</translation>
    </message>
    <message>
        <source>The download from %1 did not finish within %2 (%3 had arrived), so it was stopped.</source>
        <translation>%1 からのダウンロードが %2以内に完了しなかったため（受信済み：%3）、中止しました。</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 に書き込めません：%2</translation>
    </message>
    <message>
        <source>The download from %1 was stopped: it is larger than %2, far more than a SteamCMD archive.</source>
        <translation>%1 からのダウンロードを中止しました：サイズが %2 を超えており、SteamCMD のアーカイブとしては大きすぎます。</translation>
    </message>
    <message>
        <source>The download from %1 stalled: nothing arrived for %2.</source>
        <translation>%1 からのダウンロードが進まなくなりました：%2 の間、何も受信していません。</translation>
    </message>
    <message>
        <source>%1 answered with HTTP status %2.</source>
        <translation>%1 が HTTP ステータス %2 を返しました。</translation>
    </message>
</context>
<context>
    <name>DurationText</name>
    <message>
        <source>%1 minutes</source>
        <translation>%1分</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1秒</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1秒</translation>
    </message>
    <message>
        <source>%1 d</source>
        <translation>%1日</translation>
    </message>
    <message>
        <source>%1 d %2 h</source>
        <translation>%1日%2時間</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1時間</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1時間%2分</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1分</translation>
    </message>
</context>
<context>
    <name>FileWriting</name>
    <message>
        <source>the disk is full</source>
        <translation>ディスクの空き容量がありません</translation>
    </message>
    <message>
        <source>the file would be larger than the system allows</source>
        <translation>ファイルがシステムで許可されているサイズを超えます</translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <translation>ディスク クォータの上限に達しています</translation>
    </message>
    <message>
        <source>access is denied</source>
        <translation>アクセスが拒否されました</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>ディスクが読み取り専用です</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>フォルダーが存在しません</translation>
    </message>
    <message>
        <source>the system gave no reason</source>
        <translation>システムから理由が示されませんでした</translation>
    </message>
</context>
<context>
    <name>GameIniKeysGuard</name>
    <message>
        <source>Save or reload the game settings before moving keys out of them.</source>
        <translation>キーを移動する前に、ゲーム設定を保存するか再読み込みしてください。</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>The keys were not moved: %1.</source>
        <translation>キーを移動できませんでした：%1。</translation>
    </message>
    <message>
        <source>These keys belong in Game.ini, where the game reads them; here they do nothing and the server drops them when it stops: %1.</source>
        <translation>これらのキーはゲームが読み込む Game.ini に書くものです。ここでは効果がなく、サーバーの停止時に削除されます：%1。</translation>
    </message>
    <message>
        <source>Move to Game.ini</source>
        <translation>Game.ini に移動</translation>
    </message>
</context>
<context>
    <name>GameRulesForm</name>
    <message>
        <source>Not a number</source>
        <translation>数値ではありません</translation>
    </message>
    <message>
        <source>Common rules</source>
        <translation>よく使うルール</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>%1 以上</translation>
    </message>
    <message>
        <source>also read from GameUserSettings.ini</source>
        <translation>GameUserSettings.ini からも読み込まれます</translation>
    </message>
    <message>
        <source>Game&apos;s default</source>
        <translation>ゲームの既定値</translation>
    </message>
    <message>
        <source>Game&apos;s default (%1)</source>
        <translation>ゲームの既定値 (%1)</translation>
    </message>
    <message>
        <source>True</source>
        <translation>有効 (True)</translation>
    </message>
    <message>
        <source>False</source>
        <translation>無効 (False)</translation>
    </message>
    <message>
        <source>game&apos;s default</source>
        <translation>ゲームの既定値</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1 (既定値)</translation>
    </message>
    <message>
        <source>Not in the game&apos;s syntax: kept as written</source>
        <translation>ゲームの書式ではありません：書かれたまま残します</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
</context>
<context>
    <name>GameRulesPage</name>
    <message>
        <source>Game Rules (Game.ini)</source>
        <translation>ゲームルール (Game.ini)</translation>
    </message>
    <message>
        <source>Bring back Game.ini as it was before an earlier save</source>
        <translation>以前の保存の前の Game.ini に戻す</translation>
    </message>
    <message>
        <source>Search (label or key)</source>
        <translation>検索 (ラベル、キー)</translation>
    </message>
    <message>
        <source>No matching rules</source>
        <translation>一致するルールはありません</translation>
    </message>
    <message>
        <source>Save Game.ini</source>
        <translation>Game.ini を保存</translation>
    </message>
    <message>
        <source>The application&apos;s preferences could not be read.</source>
        <translation>アプリケーションの環境設定を読み取れませんでした。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be loaded: %2.</source>
        <translation>ファイル「%1」を読み込めませんでした：%2。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be read again: %2.</source>
        <translation>ファイル「%1」を再度読み取れませんでした：%2。</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>These keys belong in GameUserSettings.ini, where the game reads them; here they do nothing: %1.</source>
        <translation>これらのキーはゲームが読み込む GameUserSettings.ini に書くものです。ここでは効果がありません：%1。</translation>
    </message>
    <message>
        <source>Move to GameUserSettings.ini</source>
        <translation>GameUserSettings.ini に移動</translation>
    </message>
    <message>
        <source>Game.ini was saved.</source>
        <translation>Game.ini を保存しました。</translation>
    </message>
    <message>
        <source>Game.ini was not saved.</source>
        <translation>Game.ini を保存できませんでした。</translation>
    </message>
    <message>
        <source>Game.ini was not saved: %1.</source>
        <translation>Game.ini を保存できませんでした：%1。</translation>
    </message>
    <message>
        <source>Game.ini was changed on disk since it was loaded (the server rewrites it when it stops), so nothing was saved. Reload it and lose your edits, or overwrite it with your version (the version on disk is kept as a backup first).</source>
        <translation>Game.ini は読み込んだ後にディスク上で変更されたため (サーバーは停止時にこのファイルを書き直します)、何も保存していません。再読み込みして編集を破棄するか、編集した内容で上書きしてください (ディスク上の版は先にバックアップとして残します)。</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>再読み込み</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>The game rules have edits that are not saved. Save them before leaving?</source>
        <translation>ゲームルールに保存していない編集があります。移動する前に保存しますか？</translation>
    </message>
    <message>
        <source>Save or reload Game.ini before moving keys out of it.</source>
        <translation>キーを移動する前に、Game.ini を保存するか再読み込みしてください。</translation>
    </message>
    <message>
        <source>The keys were not moved: %1.</source>
        <translation>キーを移動できませんでした：%1。</translation>
    </message>
</context>
<context>
    <name>GameSettingsForm</name>
    <message>
        <source>起動設定</source>
        <translation>起動設定</translation>
    </message>
    <message>
        <source>BattlEyeを使用しない</source>
        <translation>BattlEyeを使用しない</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隠す</translation>
    </message>
</context>
<context>
    <name>GameSettingsPage</name>
    <message>
        <source>Game Settings</source>
        <translation>ゲーム設定</translation>
    </message>
    <message>
        <source>Bring back the file as it was before an earlier save</source>
        <translation>以前に保存する前の状態にファイルを戻します</translation>
    </message>
    <message>
        <source>検索 (ラベル、キー、セクション)</source>
        <translation>検索 (ラベル、キー、セクション)</translation>
    </message>
    <message>
        <source>設定を保存</source>
        <translation>設定を保存</translation>
    </message>
    <message>
        <source>数値ではありません</source>
        <translation>数値ではありません</translation>
    </message>
    <message>
        <source>the backup cannot be read: </source>
        <translation>バックアップを読み取れません：</translation>
    </message>
    <message>
        <source>the file as it is now cannot be kept as a backup: </source>
        <translation>現在のファイルをバックアップとして保存できません：</translation>
    </message>
    <message>
        <source>the file cannot be written: </source>
        <translation>ファイルに書き込めません：</translation>
    </message>
    <message>
        <source>The game settings have edits that are not saved. Save them before leaving?</source>
        <translation>ゲーム設定に保存されていない変更があります。移動する前に保存しますか？</translation>
    </message>
    <message>
        <source>設定を保存しました。</source>
        <translation>設定を保存しました。</translation>
    </message>
    <message>
        <source>設定の保存に失敗しました。</source>
        <translation>設定の保存に失敗しました。</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>The application&apos;s preferences could not be read.</source>
        <translation>アプリケーションの環境設定を読み取れませんでした。</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created.</source>
        <translation>フォルダー「%1」を作成できませんでした。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be created from the application&apos;s copy: %2.</source>
        <translation>アプリケーション付属のコピーからファイル「%1」を作成できませんでした：%2。</translation>
    </message>
    <message>
        <source>The base file &quot;%1&quot; could not be loaded: %2.</source>
        <translation>基になるファイル「%1」を読み込めませんでした：%2。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be loaded: %2.</source>
        <translation>ファイル「%1」を読み込めませんでした：%2。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be read again: %2.</source>
        <translation>ファイル「%1」を再度読み取れませんでした：%2。</translation>
    </message>
    <message>
        <source>No server is installed here: %1 does not exist. This file takes effect only once the server is installed in this directory (Install Server).</source>
        <translation>ここにはサーバーがインストールされていません：%1 が存在しません。このファイルは、このフォルダーにサーバーをインストールしてから（「サーバーをインストール」）初めて有効になります。</translation>
    </message>
    <message>
        <source>One field that takes a number holds</source>
        <translation>数値を入力する欄のうち 1 つに</translation>
    </message>
    <message>
        <source>%1 fields that take a number hold</source>
        <translation>数値を入力する欄のうち %1 個に</translation>
    </message>
    <message>
        <source> text that is not a number (marked &quot;数値ではありません&quot;). The server may not read it. Save anyway?</source>
        <translation>数値ではないテキストが入力されています（「数値ではありません」と表示されている欄）。サーバーが読み取れない可能性があります。このまま保存しますか？</translation>
    </message>
    <message>
        <source>Save anyway</source>
        <translation>このまま保存</translation>
    </message>
    <message>
        <source>The settings were not saved: %1.</source>
        <translation>設定を保存できませんでした：%1。</translation>
    </message>
    <message>
        <source>The file was changed on disk since it was loaded (the server rewrites it when it stops), so nothing was saved. Reload it and lose your edits, or overwrite it with your version (the version on disk is kept as a backup first).</source>
        <translation>読み込んだ後にディスク上のファイルが変更されたため（サーバーは停止時にこのファイルを書き換えます）、何も保存しませんでした。再読み込みして編集内容を破棄するか、編集した内容で上書きしてください（上書きする前に、ディスク上のファイルはバックアップとして保存されます）。</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>再読み込み</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>No matching settings</source>
        <translation>一致する設定はありません</translation>
    </message>
    <message>
        <source>This new file turns the remote console (RCON) on, so that Stop can save the world first. Its admin password, which admin commands in game also take, is ServerAdminPassword below (Show reveals it).</source>
        <translation>この新しいファイルではリモートコンソール（RCON）を有効にしてあり、停止の前にワールドを保存できます。管理者パスワードは下の ServerAdminPassword です（「表示」で見られます）。ゲーム内の管理者コマンドにもこのパスワードを使います。</translation>
    </message>
    <message>
        <source>Not a port (1–65535)</source>
        <translation>ポート番号（1～65535）ではありません</translation>
    </message>
    <message>
        <source>Not saved: a port takes a whole number from 1 to 65535 (marked &quot;Not a port (1–65535)&quot;).</source>
        <translation>保存していません: ポート番号は 1～65535 の整数です（「ポート番号（1～65535）ではありません」の印の欄）。</translation>
    </message>
</context>
<context>
    <name>GameSettingsRestoreDialog</name>
    <message>
        <source>Restore a backup</source>
        <translation>バックアップの復元</translation>
    </message>
    <message>
        <source>There are no backups yet: one is kept each time a save replaces the file.</source>
        <translation>バックアップはまだありません：保存によってファイルが置き換えられるたびに、バックアップが 1 つ作成されます。</translation>
    </message>
    <message>
        <source>Each save kept the file it replaced. Choose the version to bring back; the file as it is now is kept as a backup first.</source>
        <translation>保存のたびに、置き換えられたファイルが保管されています。戻すバージョンを選択してください。現在のファイルは、先にバックアップとして保存されます。</translation>
    </message>
    <message>
        <source> Your unsaved edits will be lost.</source>
        <translation>保存していない編集内容は失われます。</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>The backup was not restored: %1.</source>
        <translation>バックアップを復元できませんでした：%1。</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>IniHandler</name>
    <message>
        <source>it is not valid UTF-16 text</source>
        <translation>有効な UTF-16 テキストではありません</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>UTF-8 テキストではありません</translation>
    </message>
    <message>
        <source>the file has not been loaded</source>
        <translation>ファイルが読み込まれていません</translation>
    </message>
    <message>
        <source>the file cannot be read to compare it</source>
        <translation>比較のためにファイルを読み取ることができません</translation>
    </message>
    <message>
        <source>no backup of the file could be kept: </source>
        <translation>ファイルのバックアップを保存できません：</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>開けません</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>読み取れません</translation>
    </message>
    <message>
        <source>the new file cannot be created beside the old one</source>
        <translation>新しいファイルを元のファイルと同じ場所に作成できません</translation>
    </message>
    <message>
        <source>the text cannot be written</source>
        <translation>テキストを書き込めません</translation>
    </message>
    <message>
        <source>the new file cannot replace the old one</source>
        <translation>新しいファイルで元のファイルを置き換えられません</translation>
    </message>
    <message>
        <source>the file was changed on disk since it was read or written here</source>
        <translation>ここで読み込みまたは書き込みをした後に、ファイルがディスク上で変更されました</translation>
    </message>
</context>
<context>
    <name>InstallDialog</name>
    <message>
        <source>Please confirm the following data</source>
        <translation>以下の内容を確認してください</translation>
    </message>
    <message>
        <source>App Install Directory</source>
        <translation>サーバーのインストール先</translation>
    </message>
    <message>
        <source>Use Anonymous Access</source>
        <translation>匿名アクセスを使用する</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ログインID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Two Factor Code</source>
        <translation>2段階認証コード</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Confirm and Run</source>
        <translation>確認して実行</translation>
    </message>
    <message>
        <source>SteamCMD folder</source>
        <translation>SteamCMD フォルダー</translation>
    </message>
</context>
<context>
    <name>InstallLocationHints</name>
    <message>
        <source>steamcmd.exe found</source>
        <translation>steamcmd.exe が見つかりました</translation>
    </message>
    <message>
        <source>SteamCMD will be downloaded here</source>
        <translation>SteamCMD はここにダウンロードされます</translation>
    </message>
    <message>
        <source>server installed (build found)</source>
        <translation>サーバーはインストール済みです（ビルドを検出）</translation>
    </message>
    <message>
        <source>no server here yet</source>
        <translation>ここにはまだサーバーがありません</translation>
    </message>
</context>
<context>
    <name>InstallProgressView</name>
    <message>
        <source>Starting SteamCMD</source>
        <translation>SteamCMD を起動中</translation>
    </message>
    <message>
        <source>Installing SteamCMD</source>
        <translation>SteamCMD をインストール中</translation>
    </message>
    <message>
        <source>Updating SteamCMD</source>
        <translation>SteamCMD を更新中</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>ダウンロード中</translation>
    </message>
    <message>
        <source>Verifying</source>
        <translation>検証中</translation>
    </message>
    <message>
        <source>Committing</source>
        <translation>書き込み中</translation>
    </message>
    <message>
        <source>Allocating disk space</source>
        <translation>ディスク領域を確保中</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>インストール完了</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Install of %1</source>
        <translation>%1 のインストール</translation>
    </message>
    <message>
        <source>%1 %2 %</source>
        <translation>%1 %2 %</translation>
    </message>
    <message>
        <source>SteamCMD could not be downloaded: %1
Check this PC&apos;s internet connection, proxy and firewall, then press Install Server again.</source>
        <translation>SteamCMD をダウンロードできませんでした：%1
この PC のインターネット接続、プロキシ、ファイアウォールを確認してから、もう一度「サーバーをインストール」を押してください。</translation>
    </message>
    <message>
        <source>The install failed: %1
Press Install Server to try again.</source>
        <translation>インストールに失敗しました：%1
もう一度「サーバーをインストール」を押してください。</translation>
    </message>
    <message>
        <source>Installed: press Run Server to start it.</source>
        <translation>インストールしました：「サーバーを起動」を押すと起動します。</translation>
    </message>
    <message>
        <source>The install failed: SteamCMD says &quot;%1&quot;
Check that the server&apos;s drive has enough free space and that this PC is online, then press Install Server again: it goes on from what was downloaded.</source>
        <translation>インストールに失敗しました：SteamCMD の報告「%1」
サーバーのドライブに十分な空き容量があること、この PC がインターネットにつながっていることを確認してから、もう一度「サーバーをインストール」を押してください（ダウンロード済みの分から続きます）。</translation>
    </message>
    <message>
        <source>SteamCMD ended (%1) without saying that the server is installed.
Read its last lines in the console, then press Install Server again.</source>
        <translation>SteamCMD はサーバーのインストール完了を告げずに終了しました（%1）。
コンソールの最後の行を確かめてから、もう一度「サーバーをインストール」を押してください。</translation>
    </message>
</context>
<context>
    <name>InstallRunner</name>
    <message>
        <source>Exception: </source>
        <translation>例外：</translation>
    </message>
    <message>
        <source>Downloading steamcmd.zip: %1 received.</source>
        <translation>steamcmd.zip をダウンロードしています：%1 を受信しました。</translation>
    </message>
    <message>
        <source>Downloading steamcmd.zip: %1 of %2 received.</source>
        <translation>steamcmd.zip をダウンロードしています：%2 中 %1 を受信しました。</translation>
    </message>
    <message>
        <source>Install steamcmd.</source>
        <translation>steamcmd をインストールします。</translation>
    </message>
    <message>
        <source>Invalid download address %1</source>
        <translation>ダウンロード元のアドレスが無効です：%1</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>ファイルのダウンロードに失敗しました。</translation>
    </message>
    <message>
        <source>Install application.</source>
        <translation>アプリケーションをインストールします。</translation>
    </message>
    <message>
        <source>Application Directory: </source>
        <translation>アプリケーションのフォルダー：</translation>
    </message>
    <message>
        <source>app id: </source>
        <translation>app id：</translation>
    </message>
    <message>
        <source>Installation cancelled: the server&apos;s files may be incomplete, so run Install Server again to validate them.</source>
        <translation>インストールをキャンセルしました：サーバーのファイルが不完全な可能性があるため、もう一度「サーバーをインストール」を実行してファイルを検証してください。</translation>
    </message>
    <message>
        <source>Installation cancelled: the download of steamcmd.zip was stopped and nothing of it was kept.</source>
        <translation>インストールをキャンセルしました：steamcmd.zip のダウンロードを中止し、受信したデータはすべて破棄しました。</translation>
    </message>
    <message>
        <source>Cancelling the installation: SteamCMD cannot be asked to quit, so its processes are ended.</source>
        <translation>インストールをキャンセルしています：SteamCMD に終了を要求できないため、そのプロセスを終了させます。</translation>
    </message>
    <message>
        <source>Cancelling the installation: SteamCMD was asked to quit.</source>
        <translation>インストールをキャンセルしています：SteamCMD に終了を要求しました。</translation>
    </message>
    <message>
        <source>SteamCMD did not quit within %1, so its processes were ended.</source>
        <translation>SteamCMD が %1以内に終了しなかったため、そのプロセスを終了させました。</translation>
    </message>
    <message>
        <source>Directory already exists: </source>
        <translation>フォルダーは既に存在します：</translation>
    </message>
    <message>
        <source>Cannot create directory %1</source>
        <translation>フォルダー %1 を作成できません</translation>
    </message>
    <message>
        <source>Directory created: </source>
        <translation>フォルダーを作成しました：</translation>
    </message>
    <message>
        <source>Installation cancelled.</source>
        <translation>インストールをキャンセルしました。</translation>
    </message>
    <message>
        <source>Error: </source>
        <translation>エラー：</translation>
    </message>
</context>
<context>
    <name>KeyLineMove</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 を読み取れません：%2</translation>
    </message>
    <message>
        <source>%1 is not valid UTF-16 text</source>
        <translation>%1 は正しい UTF-16 のテキストではありません</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 に書き込めません：%2</translation>
    </message>
    <message>
        <source>no backup of %1 could be kept: %2</source>
        <translation>%1 のバックアップを残せませんでした：%2</translation>
    </message>
</context>
<context>
    <name>LastWord</name>
    <message>
        <source>Update failed</source>
        <translation>更新に失敗</translation>
    </message>
    <message>
        <source>Crash restarts given up</source>
        <translation>クラッシュ後の再起動を断念</translation>
    </message>
    <message>
        <source>Start failed</source>
        <translation>起動に失敗</translation>
    </message>
</context>
<context>
    <name>LastWordRows</name>
    <message>
        <source>stopped: its update failed</source>
        <translation>停止中: 更新に失敗しました</translation>
    </message>
    <message>
        <source>stopped: it crashed too often and was not started again</source>
        <translation>停止中: クラッシュが多すぎるため、再起動しませんでした</translation>
    </message>
    <message>
        <source>stopped: its start failed</source>
        <translation>停止中: 起動に失敗しました</translation>
    </message>
    <message>
        <source>%1: %2 (%3)</source>
        <translation>%1: %2（%3）</translation>
    </message>
    <message>
        <source>Install Server</source>
        <translation>サーバーをインストール</translation>
    </message>
    <message>
        <source>Run Server</source>
        <translation>サーバーを起動</translation>
    </message>
    <message>
        <source>History</source>
        <translation>履歴</translation>
    </message>
</context>
<context>
    <name>LeaveQuestion</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <source>Stay</source>
        <translation>このまま編集</translation>
    </message>
</context>
<context>
    <name>ModFields</name>
    <message>
        <source>Mods</source>
        <translation>MOD</translation>
    </message>
    <message>
        <source>Passive mods</source>
        <translation>パッシブ MOD</translation>
    </message>
    <message>
        <source>CurseForge project ids, e.g. 928102, 929420 (empty: none)</source>
        <translation>CurseForge のプロジェクト ID（例：928102, 929420、空欄：なし）</translation>
    </message>
    <message>
        <source>The server loads the mods in this order.</source>
        <translation>サーバーはこの順番で MOD を読み込みます。</translation>
    </message>
    <message>
        <source>CurseForge project ids (empty: none)</source>
        <translation>CurseForge のプロジェクト ID（空欄：なし）</translation>
    </message>
    <message>
        <source>Mods whose content the server loads without running them, such as the mods of a map that the world no longer uses.</source>
        <translation>サーバーが実行せずに内容だけを読み込む MOD です。ワールドがもう使っていないマップの MOD などです。</translation>
    </message>
    <message>
        <source>Enter only the mods&apos; CurseForge project ids: numbers separated by commas, such as 928102, 929420.</source>
        <translation>MOD の CurseForge プロジェクト ID だけを、928102, 929420 のようにカンマで区切った数字で入力してください。</translation>
    </message>
    <message>
        <source>A comma has no project id before or after it.</source>
        <translation>カンマの前か後ろにプロジェクト ID がありません。</translation>
    </message>
    <message>
        <source>A project id is a number from 1 to %1.</source>
        <translation>プロジェクト ID は 1 から %1 までの数字です。</translation>
    </message>
</context>
<context>
    <name>MyHomePage</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Install Server</source>
        <translation>サーバーをインストール</translation>
    </message>
    <message>
        <source>Game Settings</source>
        <translation>ゲーム設定</translation>
    </message>
    <message>
        <source>Run Server</source>
        <translation>サーバーを起動</translation>
    </message>
    <message>
        <source>Cancel Install</source>
        <translation>インストールをキャンセル</translation>
    </message>
    <message>
        <source>Restore…</source>
        <translation>復元…</translation>
    </message>
    <message>
        <source>Put a backup of the server&apos;s world in place of its world</source>
        <translation>サーバーのワールドをバックアップで置き換えます</translation>
    </message>
    <message>
        <source>Open Console</source>
        <translation>コンソールを開く</translation>
    </message>
    <message>
        <source>サーバーを起動する前の注意</source>
        <translation>サーバーを起動する前の注意</translation>
    </message>
    <message>
        <source>ShooterGame.log: %1</source>
        <translation>ShooterGame.log：%1</translation>
    </message>
    <message>
        <source>Remote console</source>
        <translation>リモートコンソール</translation>
    </message>
    <message>
        <source>RCON is enabled in GameUserSettings.ini on port %1. It takes effect when the server starts next.</source>
        <translation>GameUserSettings.ini で RCON（ポート %1）を有効にしました。サーバーの次回起動時に反映されます。</translation>
    </message>
    <message>
        <source>Added %1 in %2.</source>
        <translation>%1 を %2 に追加しました。</translation>
    </message>
    <message>
        <source>Remove Server</source>
        <translation>サーバーを削除</translation>
    </message>
    <message>
        <source>Remove %1 from Harbrix?</source>
        <translation>%1 を Harbrix から削除しますか？</translation>
    </message>
    <message>
        <source>Harbrix forgets its settings. Its files, its world and its backups stay in %1.</source>
        <translation>Harbrix はこのサーバーの設定を消去します。ファイル、ワールド、バックアップは %1 に残ります。</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>SteamCMD could not be downloaded: %1

What to try:
• Check that this PC is connected to the internet.
• If your network needs a proxy, set it in Windows (Settings &gt; Network &amp; Internet &gt; Proxy).
• Allow Harbrix through your firewall or security software.
• Then try again.</source>
        <translation>SteamCMD をダウンロードできませんでした: %1

次を試してください:
• この PC がインターネットにつながっているか確認する。
• ネットワークにプロキシが必要なら、Windows で設定する (設定 &gt; ネットワークとインターネット &gt; プロキシ)。
• ファイアウォールやセキュリティソフトで Harbrix を許可する。
• もう一度試す。</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>もう一度試す</translation>
    </message>
    <message>
        <source>Game Rules
(Game.ini)</source>
        <translation>ゲームルール
(Game.ini)</translation>
    </message>
    <message>
        <source>Check Connection…</source>
        <translation>接続を確認…</translation>
    </message>
    <message>
        <source>インターネットから参加してもらうには、ルーターでこの PC へのポート開放（UDP %1）が必要です。
</source>
        <translation>インターネットから参加してもらうには、ルーターでこの PC へのポート開放（UDP %1）が必要です。
</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>次回から表示しない</translation>
    </message>
    <message>
        <source>For this server; Settings can show it again.</source>
        <translation>このサーバーについて。設定画面からまた表示できます。</translation>
    </message>
    <message>
        <source>The session name &quot;%1&quot; could not be written: %2</source>
        <translation>セッション名「%1」を書き込めませんでした: %2</translation>
    </message>
    <message>
        <source>Players find the server as &quot;%1&quot;.</source>
        <translation>プレイヤーはこのサーバーを「%1」で見つけられます。</translation>
    </message>
</context>
<context>
    <name>NotableMessage</name>
    <message>
        <source>Up: players can join</source>
        <translation>起動完了: プレイヤーが参加できます</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>停止しました</translation>
    </message>
    <message>
        <source>Crashed</source>
        <translation>クラッシュしました</translation>
    </message>
    <message>
        <source>Started again after a crash</source>
        <translation>クラッシュ後に再起動しました</translation>
    </message>
    <message>
        <source>Crash restarts given up: it stays down</source>
        <translation>クラッシュ後の再起動を断念: 停止したままです</translation>
    </message>
    <message>
        <source>Restart warning</source>
        <translation>再起動の予告</translation>
    </message>
    <message>
        <source>Update found</source>
        <translation>アップデートがあります</translation>
    </message>
    <message>
        <source>Update installed</source>
        <translation>アップデートをインストールしました</translation>
    </message>
    <message>
        <source>Update failed: the server is down</source>
        <translation>アップデート失敗: サーバーは停止しています</translation>
    </message>
    <message>
        <source>Backup failed</source>
        <translation>バックアップ失敗</translation>
    </message>
    <message>
        <source>Backup restored</source>
        <translation>バックアップを復元しました</translation>
    </message>
    <message>
        <source>Connection check failed</source>
        <translation>接続チェック失敗</translation>
    </message>
    <message>
        <source>Player joined</source>
        <translation>プレイヤー参加</translation>
    </message>
    <message>
        <source>Player left</source>
        <translation>プレイヤー退出</translation>
    </message>
    <message>
        <source>%1 (×%2)</source>
        <translation>%1 (×%2)</translation>
    </message>
    <message>
        <source>%1 times between %2 and %3. The last: %4</source>
        <translation>%2 から %3 までに %1 回。最後: %4</translation>
    </message>
    <message>
        <source>Harbrix test message</source>
        <translation>Harbrix テストメッセージ</translation>
    </message>
    <message>
        <source>This webhook works: Harbrix will post its servers&apos; news in this channel.</source>
        <translation>この Webhook は使えます: Harbrix はサーバーのお知らせをこのチャンネルに投稿します。</translation>
    </message>
    <message>
        <source>Running short of memory or disk space</source>
        <translation>メモリまたはディスクの空きが不足しています</translation>
    </message>
</context>
<context>
    <name>NotificationFields</name>
    <message>
        <source>Send Test Message</source>
        <translation>テストメッセージを送信</translation>
    </message>
    <message>
        <source>Discord webhook URL (one for all servers)</source>
        <translation>Discord Webhook の URL (全サーバー共通)</translation>
    </message>
    <message>
        <source>Discord</source>
        <translation>Discord</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>デスクトップ</translation>
    </message>
    <message>
        <source>%1 in Discord</source>
        <translation>%1 (Discord)</translation>
    </message>
    <message>
        <source>%1 on the desktop</source>
        <translation>%1 (デスクトップ)</translation>
    </message>
    <message>
        <source>The credential store cannot be used, so a webhook URL cannot be kept on this PC.</source>
        <translation>資格情報ストアが使えないため、この PC には Webhook の URL を保管できません。</translation>
    </message>
    <message>
        <source>In Discord: Server Settings → Integrations → Webhooks → New Webhook → Copy Webhook URL, then paste it here. Empty: nothing is posted to Discord.</source>
        <translation>Discord で「サーバー設定 → 連携サービス → ウェブフック → 新しいウェブフック → ウェブフックURLをコピー」を選び、ここに貼り付けてください。空欄なら Discord には何も投稿しません。</translation>
    </message>
    <message>
        <source>%1 is not Discord&apos;s address: check that the URL was copied from Discord.</source>
        <translation>%1 は Discord のアドレスではありません: URL を Discord からコピーしたか確かめてください。</translation>
    </message>
    <message>
        <source>Kept in the credential store: %1</source>
        <translation>資格情報ストアに保管: %1</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>送信中…</translation>
    </message>
    <message>
        <source>It works: the test message is in the channel.</source>
        <translation>使えます: テストメッセージがチャンネルに届きました。</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Notification</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>The Discord message &quot;%1&quot; was not sent: %2</source>
        <translation>Discord へのメッセージ「%1」は送信されませんでした: %2</translation>
    </message>
</context>
<context>
    <name>PasswordNotice</name>
    <message>
        <source>The password could not be stored in the system&apos;s credential store: it is kept only until Harbrix closes.</source>
        <translation>パスワードをシステムの資格情報ストアに保存できませんでした：Harbrix を閉じるまでの間だけ保持されます。</translation>
    </message>
</context>
<context>
    <name>PeriodicBackup</name>
    <message>
        <source>The server ended before its world was saved.</source>
        <translation>ワールドが保存される前にサーバーが終了しました。</translation>
    </message>
    <message>
        <source>The world was not backed up, as its save was not confirmed: %1</source>
        <translation>ワールドの保存を確認できなかったため、バックアップしませんでした：%1</translation>
    </message>
    <message>
        <source>The world was saved but not backed up: %1</source>
        <translation>ワールドは保存しましたが、バックアップできませんでした：%1</translation>
    </message>
    <message>
        <source>Saved and backed up the world to %1 (%2).</source>
        <translation>ワールドを保存し、%1 にバックアップしました（%2）。</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>バックアップ</translation>
    </message>
</context>
<context>
    <name>PlannedRestart</name>
    <message>
        <source>1 minute</source>
        <translation>1分</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1分</translation>
    </message>
    <message>
        <source>Scheduled restart</source>
        <translation>定期再起動</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>The scheduled restart at %1</source>
        <translation>%1 の定期再起動</translation>
    </message>
    <message>
        <source>The update to build %1</source>
        <translation>ビルド %1 へのアップデート</translation>
    </message>
    <message>
        <source>The update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>%1: the players are warned, the world is saved, and the server restarts at %2.</source>
        <translation>%1：プレイヤーに警告してワールドを保存した後、%2 にサーバーを再起動します。</translation>
    </message>
    <message>
        <source>%1 was given up: %2</source>
        <translation>%1を中止しました：%2</translation>
    </message>
    <message>
        <source>a stop was under way.</source>
        <translation>停止処理中でした。</translation>
    </message>
    <message>
        <source>the server no longer ran.</source>
        <translation>サーバーが実行されていませんでした。</translation>
    </message>
    <message>
        <source>%1 was given up: the server was still starting.</source>
        <translation>%1を中止しました：サーバーがまだ起動中でした。</translation>
    </message>
    <message>
        <source>%1 was given up, as the remote console is needed to save the world first: %2 The server keeps running.</source>
        <translation>先にワールドを保存するにはリモートコンソールが必要なため、%1を中止しました：%2サーバーは実行を続けています。</translation>
    </message>
    <message>
        <source>nobody was online</source>
        <translation>オンラインのプレイヤーなし</translation>
    </message>
    <message>
        <source>on time</source>
        <translation>予定時刻</translation>
    </message>
    <message>
        <source>The server restarts in %1. The world is saved first.</source>
        <translation>%1後にサーバーを再起動します。再起動の前にワールドを保存します。</translation>
    </message>
    <message>
        <source>The server restarts in %1 to update. The world is saved first.</source>
        <translation>アップデートのため、%1後にサーバーを再起動します。再起動の前にワールドを保存します。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The players could not be warned: %1</source>
        <translation>プレイヤーに警告できませんでした：%1</translation>
    </message>
    <message>
        <source> (%1 online)</source>
        <translation>（オンライン：%1）</translation>
    </message>
    <message>
        <source>1 player</source>
        <translation>1 人</translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation>%1 人</translation>
    </message>
    <message>
        <source>The players%1 were warned: the server restarts in %2.</source>
        <translation>プレイヤー%1に警告しました：%2後にサーバーを再起動します。</translation>
    </message>
    <message>
        <source>%1 was given up: the server was no longer ready.</source>
        <translation>%1を中止しました：サーバーが稼働中ではなくなっていました。</translation>
    </message>
    <message>
        <source>%1 begins (%2): saving the world and stopping the server.</source>
        <translation>%1を開始します（%2）：ワールドを保存してサーバーを停止します。</translation>
    </message>
    <message>
        <source>%1 was given up: the server could not be stopped.</source>
        <translation>%1を中止しました：サーバーを停止できませんでした。</translation>
    </message>
    <message>
        <source>Started again by %1.</source>
        <translation>%1により再び起動しました。</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>バックアップ</translation>
    </message>
    <message>
        <source>%1: backing up the saved world.</source>
        <translation>%1：保存したワールドをバックアップしています。</translation>
    </message>
    <message>
        <source>Backed up the world to %1.</source>
        <translation>ワールドを %1 にバックアップしました。</translation>
    </message>
    <message>
        <source>The world could not be backed up: %1</source>
        <translation>ワールドをバックアップできませんでした：%1</translation>
    </message>
    <message>
        <source>%1 failed: SteamCMD could not be started. The server was not started again, so that it does not run the old build.</source>
        <translation>%1に失敗しました：SteamCMD を起動できませんでした。古いビルドのまま実行されないよう、サーバーは再び起動していません。</translation>
    </message>
    <message>
        <source> The server was not started again, so that it does not run the old build.</source>
        <translation>古いビルドのまま実行されないよう、サーバーは再び起動していません。</translation>
    </message>
    <message>
        <source>%1 failed: SteamCMD could not be started: %2.%3</source>
        <translation>%1に失敗しました：SteamCMD を起動できませんでした：%2。%3</translation>
    </message>
    <message>
        <source>%1 failed: SteamCMD ended with %2.%3</source>
        <translation>%1に失敗しました：SteamCMD が終了しました（%2）。%3</translation>
    </message>
    <message>
        <source>%1 failed: build %2 is installed instead.%3</source>
        <translation>%1に失敗しました：代わりにビルド %2 がインストールされています。%3</translation>
    </message>
    <message>
        <source>Started again after %1.</source>
        <translation>%1の後、再び起動しました。</translation>
    </message>
    <message>
        <source>%1: the server could not be started again.</source>
        <translation>%1：サーバーを再び起動できませんでした。</translation>
    </message>
    <message>
        <source>%1 is done.</source>
        <translation>%1が完了しました。</translation>
    </message>
    <message>
        <source>%1 waits for SteamCMD, which is installing or updating another server.</source>
        <translation>%1は SteamCMD を待っています。SteamCMD は別のサーバーをインストールまたはアップデートしています。</translation>
    </message>
    <message>
        <source>%1 failed: SteamCMD was still busy with another server after %2. The server was not started again, so that it does not run the old build.</source>
        <translation>%1に失敗しました：%2たっても SteamCMD は別のサーバーの処理中でした。古いビルドのまま実行されないよう、サーバーは再び起動していません。</translation>
    </message>
    <message>
        <source>%1 was given up: %2 The server keeps running.</source>
        <translation>%1 は取りやめました: %2 サーバーは動き続けます。</translation>
    </message>
    <message>
        <source>%1 was skipped: the clock passed it before the players&apos; last warnings (the clock was set forward, or the computer was asleep). The server keeps running.</source>
        <translation>%1 はスキップされました。プレイヤーへの最後の警告の前に時計がその時刻を過ぎました（時計が進められたか、コンピューターがスリープしていました）。サーバーは動作を続けます。</translation>
    </message>
    <message>
        <source>%1 failed: SteamCMD printed nothing for %2 and was ended.%3</source>
        <translation>%1 に失敗しました: SteamCMD が %2 の間何も出力しなかったため終了させました。%3</translation>
    </message>
</context>
<context>
    <name>PlayerSessionsView</name>
    <message>
        <source>Today&apos;s sessions</source>
        <translation>今日のセッション</translation>
    </message>
    <message>
        <source>%1 (since %2)</source>
        <translation>%1 (%2 から)</translation>
    </message>
    <message>
        <source>Players online: not watched (the server is not ready, or no notification asks for players).</source>
        <translation>オンラインのプレイヤー: 見ていません (サーバーが準備できていないか、プレイヤーを求める通知がありません)。</translation>
    </message>
    <message>
        <source>Players online: nobody.</source>
        <translation>オンラインのプレイヤー: なし</translation>
    </message>
    <message>
        <source>Players online: %1</source>
        <translation>オンラインのプレイヤー: %1</translation>
    </message>
    <message>
        <source>No session has ended today.</source>
        <translation>今日終わったセッションはまだありません。</translation>
    </message>
    <message>
        <source>%1  %2–%3 (%4)</source>
        <translation>%1  %2–%3 (%4)</translation>
    </message>
</context>
<context>
    <name>PlayerWatch</name>
    <message>
        <source>%1 joined</source>
        <translation>%1 が参加しました</translation>
    </message>
    <message>
        <source>Player joined</source>
        <translation>プレイヤー参加</translation>
    </message>
    <message>
        <source>%1 left after %2</source>
        <translation>%1 が退出しました (滞在 %2)</translation>
    </message>
    <message>
        <source>%1 left after %2, as the server stopped</source>
        <translation>サーバーの停止とともに %1 が退出しました (滞在 %2)</translation>
    </message>
    <message>
        <source>Player left</source>
        <translation>プレイヤー退出</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>1 分未満</translation>
    </message>
</context>
<context>
    <name>ProcessRegistry</name>
    <message>
        <source>Started again after a crash.</source>
        <translation>クラッシュ後に再び起動しました。</translation>
    </message>
    <message>
        <source>A planned restart of the server in %1 is under way: it saves, backs up and perhaps updates the server and starts it again. Restore a backup once it has ended.</source>
        <translation>%1 のサーバーの予定された再起動が進行中です（ワールドの保存、バックアップ、必要なら更新をして再起動します）。終わってからバックアップを復元してください。</translation>
    </message>
</context>
<context>
    <name>ProcessRun</name>
    <message>
        <source>exit code %1</source>
        <translation>終了コード %1</translation>
    </message>
    <message>
        <source>ended by signal %1</source>
        <translation>シグナル %1 により終了</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>%1 を起動できません：%2</translation>
    </message>
    <message>
        <source>exit code unknown</source>
        <translation>終了コード不明</translation>
    </message>
    <message>
        <source>crashed (code 0x%1)</source>
        <translation>クラッシュ（コード 0x%1）</translation>
    </message>
</context>
<context>
    <name>ProcessStatusView</name>
    <message>
        <source>Starting… (%1 min), running since %2</source>
        <translation>起動中…（%1分経過）、%2 から実行中</translation>
    </message>
    <message>
        <source>Ready since %1</source>
        <translation>%1 から稼働中</translation>
    </message>
    <message>
        <source>running since %1</source>
        <translation>%1 から実行中</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>サーバー</translation>
    </message>
    <message>
        <source>%1: stopping, running since %2</source>
        <translation>%1：停止処理中（%2 から実行中）</translation>
    </message>
    <message>
        <source>%1: running since %2. The last stop failed: %3</source>
        <translation>%1：%2 から実行中。前回の停止に失敗しました：%3</translation>
    </message>
    <message>
        <source>%1: ended %2 (%3), started %4</source>
        <translation>%1：%2 に終了（%3）、起動：%4</translation>
    </message>
    <message>
        <source>
Last log lines:
</source>
        <translation>
直近のログ：
</translation>
    </message>
    <message>
        <source>History</source>
        <translation>履歴</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Cancel Restart</source>
        <translation>再起動をキャンセル</translation>
    </message>
    <message>
        <source>Enable RCON for the Next Start</source>
        <translation>次回の起動で RCON を有効にする</translation>
    </message>
    <message>
        <source>Console…</source>
        <translation>コンソール…</translation>
    </message>
    <message>
        <source>Follow Log</source>
        <translation>ログを表示</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Check Connection…</source>
        <translation>接続を確認…</translation>
    </message>
    <message>
        <source>Graph ▾</source>
        <translation>グラフ ▾</translation>
    </message>
    <message>
        <source>Graph ▸</source>
        <translation>グラフ ▸</translation>
    </message>
    <message>
        <source>Up %1</source>
        <translation>稼働 %1</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Players: %1 · CPU: %2 · Memory: %3 · Up %4</source>
        <translation>プレイヤー: %1 · CPU: %2 · メモリ: %3 · 稼働 %4</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>次の予定: %1</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message>
        <source>%1SteamCMD is still installing or updating the server. Ending it now may leave the installation incomplete; run Install Server again afterwards to validate it.</source>
        <translation>%1SteamCMD がまだサーバーのインストールまたはアップデートを行っています。今終了するとインストールが不完全になる可能性があります。その場合は、後でもう一度「サーバーをインストール」を実行して検証してください。</translation>
    </message>
    <message>
        <source>Stop and Quit</source>
        <translation>停止して終了</translation>
    </message>
    <message>
        <source>Keep Servers Running and Quit</source>
        <translation>サーバーを実行したまま終了</translation>
    </message>
    <message>
        <source>End by Force and Quit</source>
        <translation>強制終了してから終了</translation>
    </message>
    <message>
        <source>Quit and Leave Them Running</source>
        <translation>プロセスを残したまま終了</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Quit Harbrix</source>
        <translation>Harbrix を終了</translation>
    </message>
    <message>
        <source>Stopping. The servers save their worlds; this can take a while.</source>
        <translation>停止しています。各サーバーがワールドを保存するため、しばらく時間がかかる場合があります。</translation>
    </message>
    <message>
        <source>Server (%1): %2</source>
        <translation>サーバー（%1）：%2</translation>
    </message>
    <message>
        <source>Some processes have not ended within %1 of being ended by force. You can try again, or quit and leave them running.</source>
        <translation>強制終了を行ってから %1以内に終了しなかったプロセスがあります。再試行するか、プロセスを残したまま終了できます。</translation>
    </message>
    <message numerus="yes">
        <source>%n server(s) still running. They will be asked through the remote console to save the world and exit.</source>
        <translation>
            <numerusform>まだ %n 台のサーバーが実行中です。リモートコンソールを通じて、ワールドを保存して終了するよう各サーバーに要求します。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RconClient</name>
    <message>
        <source>The admin password cannot be sent to the remote console.</source>
        <translation>管理者パスワードをリモートコンソールに送信できません。</translation>
    </message>
    <message>
        <source>The server closed the remote console connection.</source>
        <translation>サーバーがリモートコンソールの接続を切断しました。</translation>
    </message>
    <message>
        <source>The remote console cannot be reached: %1</source>
        <translation>リモートコンソールに接続できません：%1</translation>
    </message>
    <message>
        <source>The remote console did not accept the login within %1.</source>
        <translation>リモートコンソールが %1以内にログインを受け付けませんでした。</translation>
    </message>
    <message>
        <source>The remote console is not ready for a command.</source>
        <translation>リモートコンソールはコマンドを受け付けられる状態ではありません。</translation>
    </message>
    <message>
        <source>The server did not answer %1 within %2.</source>
        <translation>サーバーが %2以内に %1 に応答しませんでした。</translation>
    </message>
    <message>
        <source>The command cannot be sent to the remote console.</source>
        <translation>コマンドをリモートコンソールに送信できません。</translation>
    </message>
    <message>
        <source>The remote console sent a malformed packet: %1</source>
        <translation>リモートコンソールから不正な形式のパケットを受信しました：%1</translation>
    </message>
    <message>
        <source>The remote console refused the admin password.</source>
        <translation>リモートコンソールが管理者パスワードを拒否しました。</translation>
    </message>
    <message>
        <source>The server&apos;s answer to %1 is larger than %2, so it was not read further.</source>
        <translation>%1 に対するサーバーの応答が %2 を超えたため、それ以上は読み取りませんでした。</translation>
    </message>
</context>
<context>
    <name>RconSettings</name>
    <message>
        <source>The remote console (RCON) is not enabled: GameUserSettings.ini sets no RCONEnabled in [ServerSettings].</source>
        <translation>リモートコンソール（RCON）が有効になっていません：GameUserSettings.ini の [ServerSettings] に RCONEnabled が設定されていません。</translation>
    </message>
    <message>
        <source>The remote console (RCON) is not enabled: RCONEnabled is %1 in [ServerSettings] of GameUserSettings.ini.</source>
        <translation>リモートコンソール（RCON）が有効になっていません：GameUserSettings.ini の [ServerSettings] で RCONEnabled が %1 になっています。</translation>
    </message>
    <message>
        <source>The remote console (RCON) has no usable port: RCONPort %1 in [ServerSettings] of GameUserSettings.ini is not a number from 1 to 65535.</source>
        <translation>リモートコンソール（RCON）に使用できるポートがありません：GameUserSettings.ini の [ServerSettings] の RCONPort の値 %1 は、1～65535 の数値ではありません。</translation>
    </message>
    <message>
        <source>The remote console (RCON) accepts no login: ServerAdminPassword is not set in [ServerSettings] of GameUserSettings.ini.</source>
        <translation>リモートコンソール（RCON）にログインできません：GameUserSettings.ini の [ServerSettings] に ServerAdminPassword が設定されていません。</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
</context>
<context>
    <name>RemoteConsoleSwitch</name>
    <message>
        <source>The folder &quot;%1&quot; could not be created, so RCON could not be enabled.</source>
        <translation>フォルダー「%1」を作成できなかったため、RCON を有効にできませんでした。</translation>
    </message>
    <message>
        <source>GameUserSettings.ini cannot be read: %1</source>
        <translation>GameUserSettings.ini を読み取れません：%1</translation>
    </message>
    <message>
        <source>GameUserSettings.ini changed on disk while RCON was being enabled, so nothing was written. Try again.</source>
        <translation>RCON を有効にしている間にディスク上の GameUserSettings.ini が変更されたため、何も書き込みませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>GameUserSettings.ini cannot be saved: %1</source>
        <translation>GameUserSettings.ini を保存できません：%1</translation>
    </message>
    <message>
        <source>The admin password, which admin commands in game also take, is ServerAdminPassword in Game Settings.</source>
        <translation>管理者パスワードはゲーム設定の ServerAdminPassword にあります。ゲーム内の管理者コマンドにもこのパスワードを使います。</translation>
    </message>
</context>
<context>
    <name>RestoreBackupDialog</name>
    <message>
        <source>Reading the backups…</source>
        <translation>バックアップを読み込んでいます…</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>Restore the World: %1</source>
        <translation>ワールドの復元：%1</translation>
    </message>
    <message>
        <source>Made</source>
        <translation>作成日時</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>マップ</translation>
    </message>
    <message>
        <source>The current world is backed up before a backup takes its place, so a restore can be undone by another.</source>
        <translation>バックアップで置き換える前に現在のワールドをバックアップするため、復元は別の復元で元に戻すことができます。</translation>
    </message>
    <message>
        <source>This server&apos;s world has no backups yet.</source>
        <translation>このサーバーのワールドにはまだバックアップがありません。</translation>
    </message>
    <message>
        <source>Restore the World</source>
        <translation>ワールドの復元</translation>
    </message>
    <message>
        <source>Replace the world of %1 with the backup of %2? The current world is backed up first.</source>
        <translation>%1 のワールドを %2 のバックアップで置き換えますか？現在のワールドは先にバックアップされます。</translation>
    </message>
    <message>
        <source>Replace the World</source>
        <translation>ワールドを置き換える</translation>
    </message>
</context>
<context>
    <name>RouterForward</name>
    <message>
        <source>No router on the local network answered UPnP (it may have UPnP turned off).</source>
        <translation>ローカルネットワークのルーターが UPnP に応答しませんでした（UPnP が無効になっている可能性があります）。</translation>
    </message>
    <message>
        <source>The router did not say which computer the port goes to: %1 (%2).</source>
        <translation>ルーターはポートの転送先のコンピューターを示しませんでした：%1（%2）。</translation>
    </message>
    <message>
        <source>The router refused the forward: %1 (%2).</source>
        <translation>ルーターが転送を拒否しました：%1（%2）。</translation>
    </message>
    <message>
        <source>The router did not remove the forward: %1 (%2).</source>
        <translation>ルーターは転送を削除しませんでした：%1（%2）。</translation>
    </message>
</context>
<context>
    <name>RunningServerDiscovery</name>
    <message>
        <source>Found running</source>
        <translation>実行中を検出</translation>
    </message>
    <message>
        <source>Process %1 ran the server when Harbrix started.</source>
        <translation>Harbrix の起動時に、プロセス %1 がサーバーを実行していました。</translation>
    </message>
    <message>
        <source>found running when Harbrix started</source>
        <translation>Harbrix の起動時に実行中を検出</translation>
    </message>
    <message>
        <source>Process %1 ran the server when Harbrix started, while its world was being restored: it is followed once the restore has ended.</source>
        <translation>Harbrix の起動時、ワールドの復元中にプロセス %1 がサーバーを実行していました。復元が終わってから追跡します。</translation>
    </message>
</context>
<context>
    <name>RunningServerGuard</name>
    <message>
        <source>The server started from this install directory is stopping. It rewrites this file as it stops: save once it has stopped.</source>
        <translation>このインストール先フォルダーから起動したサーバーが停止処理中です。サーバーは停止時にこのファイルを書き換えるため、停止が完了してから保存してください。</translation>
    </message>
    <message>
        <source>A server started from this install directory is running. It rewrites this file when it stops, so what you save now is lost at its next stop: stop the server first.</source>
        <translation>このインストール先フォルダーから起動したサーバーが実行中です。サーバーは停止時にこのファイルを書き換えるため、今保存した内容は次回の停止時に失われます。先にサーバーを停止してください。</translation>
    </message>
    <message>
        <source>Stop Server</source>
        <translation>サーバーを停止</translation>
    </message>
</context>
<context>
    <name>SeedSettings</name>
    <message>
        <source>the application&apos;s copy cannot be read</source>
        <translation>アプリケーション付属のコピーを読み取れません</translation>
    </message>
</context>
<context>
    <name>ServerChooser</name>
    <message>
        <source>Add Server…</source>
        <translation>サーバーを追加…</translation>
    </message>
    <message>
        <source>Remove Server…</source>
        <translation>サーバーを削除…</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>サーバー</translation>
    </message>
    <message>
        <source>Harbrix forgets the chosen server; its files stay where they are</source>
        <translation>選んだサーバーを Harbrix から削除します。ファイルはそのまま残ります</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>サーバー：</translation>
    </message>
    <message>
        <source>The session name players search for in the game&apos;s server list (SessionName in the server&apos;s GameUserSettings.ini)</source>
        <translation>プレイヤーがゲームのサーバー一覧で検索するセッション名（サーバーの GameUserSettings.ini の SessionName）</translation>
    </message>
    <message>
        <source>Players see: %1</source>
        <translation>プレイヤーに見える名前: %1</translation>
    </message>
</context>
<context>
    <name>ServerCommands</name>
    <message>
        <source>The server does not run.</source>
        <translation>サーバーは実行されていません。</translation>
    </message>
</context>
<context>
    <name>ServerConsoleWindow</name>
    <message>
        <source>Enable RCON for the Next Start</source>
        <translation>次回の起動で RCON を有効にする</translation>
    </message>
    <message>
        <source>Kick…</source>
        <translation>キック…</translation>
    </message>
    <message>
        <source>Ban…</source>
        <translation>BAN…</translation>
    </message>
    <message>
        <source>Remote Console: %1</source>
        <translation>リモートコンソール：%1</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>プレイヤー</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>キック</translation>
    </message>
    <message>
        <source>Ban</source>
        <translation>BAN</translation>
    </message>
    <message>
        <source>Message to all players</source>
        <translation>全プレイヤーへのメッセージ</translation>
    </message>
    <message>
        <source>Send to All Players</source>
        <translation>全プレイヤーに送信</translation>
    </message>
    <message>
        <source>Command (Up and Down go through the earlier ones)</source>
        <translation>コマンド（↑/↓ キーで以前のコマンドを呼び出せます）</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>プレイヤー</translation>
    </message>
    <message>
        <source>%1 Player</source>
        <translation>プレイヤーを%1</translation>
    </message>
    <message>
        <source>%1 %2 (%3) from the server?</source>
        <translation>%2（%3）をサーバーから%1しますか？</translation>
    </message>
    <message>
        <source> The remote console can be turned on for the server&apos;s next start.</source>
        <translation>サーバーの次回起動時からリモートコンソールを有効にできます。</translation>
    </message>
    <message>
        <source>(no answer) </source>
        <translation>(応答なし) </translation>
    </message>
    <message>
        <source>… (cut)</source>
        <translation>…（以下省略）</translation>
    </message>
    <message>
        <source>RCON is enabled in GameUserSettings.ini on port %1. It takes effect when the server starts next.</source>
        <translation>GameUserSettings.ini で RCON（ポート %1）を有効にしました。サーバーの次回起動時に反映されます。</translation>
    </message>
</context>
<context>
    <name>ServerInstall</name>
    <message>
        <source>Choose another one, or choose that server to update it.</source>
        <translation>別のフォルダーを選ぶか、そのサーバーを選んで更新してください。</translation>
    </message>
    <message>
        <source>SteamCMD is installing or updating a server now, and it takes one run at a time. Press Install Server again once it has finished.</source>
        <translation>SteamCMD は現在サーバーのインストールまたはアップデート中で、同時に1つしか実行できません。終わってからもう一度「サーバーをインストール」を押してください。</translation>
    </message>
</context>
<context>
    <name>ServerLaunch</name>
    <message>
        <source>%1, %2 players, BattlEye off</source>
        <translation>%1、最大 %2 人、BattlEye 無効</translation>
    </message>
    <message>
        <source>%1, %2 players, BattlEye on</source>
        <translation>%1、最大 %2 人、BattlEye 有効</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; could not be created</source>
        <translation>フォルダー「%1」を作成できませんでした</translation>
    </message>
    <message>
        <source>GameUserSettings.ini could not be written before the start (%1): the server makes its own, without the remote console.</source>
        <translation>起動前に GameUserSettings.ini を書き込めませんでした（%1）。サーバーはリモートコンソールなしの独自のファイルを作成します。</translation>
    </message>
    <message>
        <source>GameUserSettings.ini was written from the application&apos;s copy with the remote console (RCON) on, so that Stop can save the world first.</source>
        <translation>停止の前にワールドを保存できるよう、リモートコンソール（RCON）を有効にした GameUserSettings.ini をアプリケーション付属のコピーから書き込みました。</translation>
    </message>
    <message>
        <source>Remote console</source>
        <translation>リモートコンソール</translation>
    </message>
    <message>
        <source>%1 A stop can only end this run by force, losing what was played since its last autosave.</source>
        <translation>%1 このままでは停止は強制終了しかできず、最後の自動保存以降の進行は失われます。</translation>
    </message>
</context>
<context>
    <name>ServerLaunchGroup</name>
    <message>
        <source>Start the server again when it crashes</source>
        <translation>クラッシュしたときにサーバーを再び起動する</translation>
    </message>
    <message>
        <source>Check for a newer server build while the server runs</source>
        <translation>サーバーの実行中に新しいサーバー ビルドを確認する</translation>
    </message>
    <message>
        <source>Install a newer server build by itself, with a restart that warns the players 15 minutes before</source>
        <translation>新しいサーバー ビルドを自動でインストールする（15分前にプレイヤーに警告してから再起動）</translation>
    </message>
    <message>
        <source>Keep Harbrix in the system tray when its window is closed while servers run</source>
        <translation>サーバーの実行中にウィンドウを閉じたときは、Harbrix を通知領域に常駐させる</translation>
    </message>
    <message>
        <source>Server launch</source>
        <translation>サーバーの起動</translation>
    </message>
    <message>
        <source>Player limit</source>
        <translation>最大プレイヤー数</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>マップ</translation>
    </message>
    <message>
        <source>e.g. 04:00, 16:00 (empty: never)</source>
        <translation>例：04:00, 16:00（空欄：再起動しない）</translation>
    </message>
    <message>
        <source>The players are warned in game 15, 5 and 1 minutes before; the world is saved before the server stops.</source>
        <translation>15分前、5分前、1分前にゲーム内でプレイヤーに警告し、サーバーを停止する前にワールドを保存します。</translation>
    </message>
    <message>
        <source>Restart every day at</source>
        <translation>毎日の再起動時刻</translation>
    </message>
    <message>
        <source>Enter times of day such as 04:00, separated by commas.</source>
        <translation>04:00 のような時刻を、カンマで区切って入力してください。</translation>
    </message>
    <message>
        <source>Enter the map&apos;s class name, for example TheIsland_WP.</source>
        <translation>マップのクラス名を入力してください（例：TheIsland_WP）。</translation>
    </message>
    <message>
        <source>automatic updates</source>
        <translation>自動アップデート</translation>
    </message>
    <message>
        <source>Start this server when Harbrix starts</source>
        <translation>Harbrix の起動時にこのサーバーを起動する</translation>
    </message>
    <message>
        <source>Start Harbrix when I sign in (in the system tray)</source>
        <translation>サインイン時に Harbrix を起動する（システムトレイに）</translation>
    </message>
    <message>
        <source>Once the PC is on a network; the servers that start with Harbrix start one after the other, 30 seconds apart.</source>
        <translation>PC がネットワークに接続されてから起動します。Harbrix と一緒に起動するサーバーは 30 秒おきに 1 台ずつ起動します。</translation>
    </message>
    <message>
        <source>Start at sign-in</source>
        <translation>サインイン時の起動</translation>
    </message>
    <message>
        <source>Harbrix could not be set to start when you sign in: %1.</source>
        <translation>サインイン時に Harbrix が起動するように設定できませんでした: %1。</translation>
    </message>
    <message>
        <source>Harbrix could not be kept from starting when you sign in: %1.</source>
        <translation>サインイン時の Harbrix の起動を取りやめられませんでした: %1。</translation>
    </message>
</context>
<context>
    <name>ServerLogView</name>
    <message>
        <source>[%1 lines skipped]</source>
        <translation>[%1 行を省略]</translation>
    </message>
</context>
<context>
    <name>ServerNames</name>
    <message>
        <source>Server %1</source>
        <translation>サーバー %1</translation>
    </message>
    <message>
        <source>%1 is installed in this directory already. Each server needs a directory of its own.</source>
        <translation>このフォルダーには %1 がすでにインストールされています。サーバーごとに別のフォルダーが必要です。</translation>
    </message>
    <message>
        <source>Give the whole path of the folder, starting with its drive (C:\…).</source>
        <translation>ドライブから始まるフォルダーのフルパスを入力してください (C:\…)。</translation>
    </message>
</context>
<context>
    <name>ServerOwner</name>
    <message>
        <source>Update available (build %1 → %2)</source>
        <translation>アップデートがあります（ビルド %1 → %2）</translation>
    </message>
    <message>
        <source>Up to date (build %1)</source>
        <translation>最新の状態です（ビルド %1）</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>アップデートがあります</translation>
    </message>
    <message>
        <source>The restart was cancelled.</source>
        <translation>再起動をキャンセルしました。</translation>
    </message>
    <message>
        <source>It was running when Harbrix started.</source>
        <translation>Harbrix の起動時に実行中でした。</translation>
    </message>
    <message>
        <source>SteamCMD installs or updates the server&apos;s files.</source>
        <translation>SteamCMD がサーバーのファイルをインストールまたはアップデートしています。</translation>
    </message>
    <message>
        <source>SteamCMD could not be started: %1</source>
        <translation>SteamCMD を起動できませんでした：%1</translation>
    </message>
    <message>
        <source>SteamCMD has ended (%1).</source>
        <translation>SteamCMD が終了しました（%1）。</translation>
    </message>
    <message>
        <source>A safe stop was asked for.</source>
        <translation>安全な停止を要求しました。</translation>
    </message>
    <message>
        <source>The stop failed, so the server runs on: %1</source>
        <translation>停止に失敗したため、サーバーは実行を続けています：%1</translation>
    </message>
    <message>
        <source>Its log says it takes players.</source>
        <translation>ログによると、プレイヤーの受け入れを開始しました。</translation>
    </message>
    <message>
        <source>It could not be started: %1</source>
        <translation>起動できませんでした：%1</translation>
    </message>
    <message>
        <source>Stopped by a safe stop (%1).</source>
        <translation>安全に停止しました（%1）。</translation>
    </message>
    <message>
        <source>Ended by force (%1).</source>
        <translation>強制終了しました（%1）。</translation>
    </message>
    <message>
        <source>It ended before it was ready (%1): the start failed.</source>
        <translation>稼働状態になる前に終了しました（%1）：起動に失敗しました。</translation>
    </message>
    <message>
        <source>It ended without being asked to (%1).</source>
        <translation>要求していないのに終了しました（%1）。</translation>
    </message>
    <message>
        <source>%1 times</source>
        <translation>%1 回</translation>
    </message>
    <message>
        <source> It was restarted %1 within %2, so it stays down.</source>
        <translation>%2以内に %1 再起動されたため、停止したままにします。</translation>
    </message>
    <message>
        <source>%1 It is started again in %2.</source>
        <translation>%1%2後に再び起動します。</translation>
    </message>
    <message>
        <source>once</source>
        <translation>1 回</translation>
    </message>
    <message>
        <source>Its world is being restored: it is started again once the restore has ended.</source>
        <translation>ワールドを復元中です。復元が終わり次第、再起動します。</translation>
    </message>
    <message>
        <source>The world of %1 is being restored already: wait until that restore has finished.</source>
        <translation>%1 のワールドはすでに復元中です。その復元が終わるまでお待ちください。</translation>
    </message>
    <message>
        <source>The server in %1 is running, and it writes its world as it runs and when it stops: stop it before you restore a backup.</source>
        <translation>%1 のサーバーは実行中で、実行中と停止時にワールドを書き込みます。バックアップを復元する前にサーバーを停止してください。</translation>
    </message>
    <message>
        <source>The server in %1 crashed and is about to be started again: cancel its restart before you restore a backup.</source>
        <translation>%1 のサーバーはクラッシュし、まもなく再起動します。バックアップを復元する前に再起動を取り消してください。</translation>
    </message>
    <message>
        <source>SteamCMD is installing or updating the server in %1: restore a backup once it has finished.</source>
        <translation>SteamCMD が %1 のサーバーをインストールまたは更新しています。終わってからバックアップを復元してください。</translation>
    </message>
    <message>
        <source>The world of %1 is being restored; the server can be started or installed again once the restore has finished.</source>
        <translation>%1 のワールドを復元中です。復元が終わると、サーバーの起動やインストールができるようになります。</translation>
    </message>
    <message>
        <source>Installed build unknown: %1 names no build (the public build is %2)</source>
        <translation>インストール済みのビルドが不明です：%1 にビルド番号がありません（公開ビルドは %2）</translation>
    </message>
    <message>
        <source>Could not tell whether an update is available: %1</source>
        <translation>アップデートがあるかどうか確認できませんでした：%1</translation>
    </message>
    <message>
        <source>Could not tell whether an update is available (%1 checks in a row): %2</source>
        <translation>アップデートがあるかどうか確認できませんでした（%1 回連続）：%2</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>アップデートの確認</translation>
    </message>
    <message>
        <source>Players can join.</source>
        <translation>プレイヤーが参加できます。</translation>
    </message>
    <message>
        <source>Started: %1.</source>
        <translation>起動しました：%1。</translation>
    </message>
</context>
<context>
    <name>ServerRemoteConsole</name>
    <message>
        <source>Harbrix cannot tell which program listens on the remote console&apos;s port %1, so the admin password is not sent there.</source>
        <translation>リモートコンソールのポート %1 で待ち受けているプログラムを Harbrix が特定できないため、管理者パスワードは送信しません。</translation>
    </message>
    <message>
        <source>Nothing listens on the remote console&apos;s port %1: this server has not opened its remote console (it may still be starting).</source>
        <translation>リモートコンソールのポート %1 で待ち受けているプログラムがありません：このサーバーはリモートコンソールを開いていません（まだ起動中の可能性があります）。</translation>
    </message>
    <message>
        <source>The remote console&apos;s port %1 belongs to another program, not to this server (another server may use the same port), so the admin password is not sent there.</source>
        <translation>リモートコンソールのポート %1 は、このサーバーではなく別のプログラムが使用しているため（別のサーバーが同じポートを使用している可能性があります）、管理者パスワードは送信しません。</translation>
    </message>
    <message>
        <source>GameUserSettings.ini cannot be read: %1</source>
        <translation>GameUserSettings.ini を読み取れません：%1</translation>
    </message>
    <message>
        <source>The server no longer runs.</source>
        <translation>サーバーはもう実行されていません。</translation>
    </message>
</context>
<context>
    <name>ServerRunningDialog</name>
    <message>
        <source>Only one server can run from an install directory: stop it before you start it again.</source>
        <translation>1 つのインストール先フォルダーから実行できるサーバーは 1 つだけです：再び起動する前にサーバーを停止してください。</translation>
    </message>
    <message>
        <source>SteamCMD would replace the files of the running server: stop it before you install or update the server.</source>
        <translation>SteamCMD が実行中のサーバーのファイルを置き換えることになります：サーバーをインストールまたはアップデートする前に、サーバーを停止してください。</translation>
    </message>
    <message>
        <source>The running server writes its world as it runs and when it stops: stop it before you restore a backup of the world.</source>
        <translation>実行中のサーバーは、実行中と停止時にワールドを書き込みます：ワールドのバックアップを復元する前に、サーバーを停止してください。</translation>
    </message>
    <message>
        <source>Server Already Running</source>
        <translation>サーバーは既に実行中です</translation>
    </message>
    <message>
        <source>A server started from %1 is running (since %2).</source>
        <translation>%1 から起動したサーバーが実行中です（%2 から）。</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Follow Log</source>
        <translation>ログを表示</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>ServerSchedule</name>
    <message>
        <source>The scheduled restart at %1 was skipped: the clock had passed it before the players could be warned (the clock was set forward, or the computer was asleep).</source>
        <translation>%1 の定期再起動はスキップされました。プレイヤーに警告する前に時計がその時刻を過ぎていました（時計が進められたか、コンピューターがスリープしていました）。</translation>
    </message>
</context>
<context>
    <name>ServerStart</name>
    <message>
        <source>Run Server.</source>
        <translation>サーバーを起動します。</translation>
    </message>
    <message>
        <source>Application Directory: </source>
        <translation>アプリケーションのフォルダー：</translation>
    </message>
    <message>
        <source>app id: </source>
        <translation>app id：</translation>
    </message>
    <message>
        <source>Error: </source>
        <translation>エラー：</translation>
    </message>
    <message>
        <source>Remote console</source>
        <translation>リモートコンソール</translation>
    </message>
    <message>
        <source>No server is installed in this directory: %1 is not there. Install the server first (Install Server).</source>
        <translation>このフォルダーにはサーバーがインストールされていません。%1 がありません。先にサーバーをインストールしてください (サーバーをインストール)。</translation>
    </message>
</context>
<context>
    <name>ServerState</name>
    <message>
        <source>Stopped</source>
        <translation>停止中</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>起動中</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>稼働中</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>停止処理中</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>アップデート中</translation>
    </message>
    <message>
        <source>Crashed</source>
        <translation>クラッシュ</translation>
    </message>
    <message>
        <source>Waiting to restart</source>
        <translation>再起動待ち</translation>
    </message>
</context>
<context>
    <name>ServerStop</name>
    <message>
        <source>The server answered that the world was saved, but its log did not say &quot;%1&quot; within %2, so the save is not confirmed. It was not asked to exit and keeps running.</source>
        <translation>サーバーはワールドを保存したと応答しましたが、%2以内にログに「%1」と記録されなかったため、保存を確認できません。サーバーには終了を要求しておらず、実行を続けています。</translation>
    </message>
    <message>
        <source>The server did not end within %1 after DoExit.</source>
        <translation>DoExit の後、サーバーが %1以内に終了しませんでした。</translation>
    </message>
    <message>
        <source>Reading the remote console settings from GameUserSettings.ini.</source>
        <translation>GameUserSettings.ini からリモートコンソールの設定を読み取っています。</translation>
    </message>
    <message>
        <source>Connecting to the remote console on port %1.</source>
        <translation>ポート %1 のリモートコンソールに接続しています。</translation>
    </message>
    <message>
        <source> Without it, the server cannot be asked to save the world and stop.</source>
        <translation>リモートコンソールを使用できないと、ワールドの保存と停止をサーバーに要求できません。</translation>
    </message>
    <message>
        <source>Saving the world (SaveWorld).</source>
        <translation>ワールドを保存しています（SaveWorld）。</translation>
    </message>
    <message>
        <source>The world was not saved. %1 The server keeps running.</source>
        <translation>ワールドは保存されませんでした。%1サーバーは実行を続けています。</translation>
    </message>
    <message>
        <source>The world was not saved: the server answered SaveWorld with %1 instead of &quot;%2&quot;, so it was not asked to exit and keeps running.</source>
        <translation>ワールドは保存されませんでした：サーバーが SaveWorld に対して「%2」ではなく %1 と応答したため、終了を要求していません。サーバーは実行を続けています。</translation>
    </message>
    <message>
        <source>The server answered that the world was saved; waiting for its log to say &quot;%1&quot;.</source>
        <translation>サーバーはワールドを保存したと応答しました。ログに「%1」と記録されるのを待っています。</translation>
    </message>
    <message>
        <source>World saved.</source>
        <translation>ワールドを保存しました。</translation>
    </message>
    <message>
        <source>World saved. Asking the server to exit (DoExit).</source>
        <translation>ワールドを保存しました。サーバーに終了を要求しています（DoExit）。</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>空の応答</translation>
    </message>
</context>
<context>
    <name>ServersAtLaunch</name>
    <message>
        <source>No network after %1 minutes: the servers that start with Harbrix start without one.</source>
        <translation>%1 分たってもネットワークに接続されていません。Harbrix と一緒に起動するサーバーをネットワークなしで起動します。</translation>
    </message>
    <message>
        <source>%1 does not start with Harbrix: %2</source>
        <translation>%1 は Harbrix と一緒には起動しません: %2</translation>
    </message>
    <message>
        <source>Starting %1, as it starts with Harbrix.</source>
        <translation>%1 を起動します（Harbrix と一緒に起動する設定です）。</translation>
    </message>
</context>
<context>
    <name>SessionName</name>
    <message>
        <source>the folder &quot;%1&quot; could not be created</source>
        <translation>フォルダー「%1」を作成できませんでした</translation>
    </message>
</context>
<context>
    <name>SettingsBackups</name>
    <message>
        <source>the folder &quot;%1&quot; cannot be created</source>
        <translation>フォルダー「%1」を作成できません</translation>
    </message>
    <message>
        <source>the file cannot be read: </source>
        <translation>ファイルを読み取れません：</translation>
    </message>
    <message>
        <source>the backup &quot;%1&quot; cannot be written: %2</source>
        <translation>バックアップ「%1」に書き込めません：%2</translation>
    </message>
</context>
<context>
    <name>SettingsFileHeader</name>
    <message>
        <source>Restore…</source>
        <translation>復元…</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>System</source>
        <translation>システムの設定</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>環境設定</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>App Install Directory</source>
        <translation>サーバーのインストール先</translation>
    </message>
    <message>
        <source>アカウント設定</source>
        <translation>アカウント設定</translation>
    </message>
    <message>
        <source>匿名アクセスを使用する</source>
        <translation>匿名アクセスを使用する</translation>
    </message>
    <message>
        <source>Login ID</source>
        <translation>ログインID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Clear all preferences</source>
        <translation>すべての設定をクリア</translation>
    </message>
    <message>
        <source>The settings have changes that are not saved. Save them before leaving?</source>
        <translation>設定に保存されていない変更があります。移動する前に保存しますか？</translation>
    </message>
    <message>
        <source>Clear all preferences?</source>
        <translation>すべての設定をクリアしますか？</translation>
    </message>
    <message>
        <source>Every setting goes back to its default, and the Steam password is removed from the credential store.</source>
        <translation>すべての設定が既定値に戻り、Steam のパスワードが資格情報ストアから削除されます。</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>Show the notice before Run Server again</source>
        <translation>サーバー起動前のお知らせをまた表示する</translation>
    </message>
    <message>
        <source>SteamCMD folder</source>
        <translation>SteamCMD フォルダー</translation>
    </message>
    <message>
        <source>Name in Harbrix</source>
        <translation>Harbrix での名前</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>SignInStart</name>
    <message>
        <source>the registry key %1 could not be written</source>
        <translation>レジストリキー %1 に書き込めませんでした</translation>
    </message>
    <message>
        <source>the autostart entry %1 could not be written</source>
        <translation>自動起動エントリ %1 を書き込めませんでした</translation>
    </message>
    <message>
        <source>the path %1 cannot be named in an autostart entry</source>
        <translation>パス %1 は自動起動エントリに記述できません</translation>
    </message>
    <message>
        <source>the autostart entry %1 could not be removed</source>
        <translation>自動起動エントリ %1 を削除できませんでした</translation>
    </message>
</context>
<context>
    <name>SignatureCheck</name>
    <message>
        <source>The signature of %1 cannot be verified on this system, so it is not run.</source>
        <translation>このシステムでは %1 の署名を検証できないため、実行しません。</translation>
    </message>
    <message>
        <source>error 0x%1</source>
        <translation>エラー 0x%1</translation>
    </message>
    <message>
        <source>%1 has no valid signature: %2</source>
        <translation>%1 には有効な署名がありません：%2</translation>
    </message>
    <message>
        <source>%1 is not signed by Valve (signer: %2).</source>
        <translation>%1 は Valve によって署名されていません（署名者：%2）。</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>不明</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>フォルダー %1 を作成できません。</translation>
    </message>
    <message>
        <source>Cannot write the lock file in %1.</source>
        <translation>%1 にロックファイルを書き込めません。</translation>
    </message>
    <message>
        <source>Cannot listen for Harbrix started again: %1</source>
        <translation>Harbrix が再び起動されたときの待ち受けを開始できません: %1</translation>
    </message>
</context>
<context>
    <name>SteamcmdUnpacking</name>
    <message>
        <source>Removed the unpacked %1: it failed the signature check, so it is not run.</source>
        <translation>展開した %1 を削除しました：署名の確認に失敗したため、実行しません。</translation>
    </message>
    <message>
        <source>Exception: </source>
        <translation>例外：</translation>
    </message>
    <message>
        <source>Skipped archive entry outside the SteamCMD directory: </source>
        <translation>SteamCMD フォルダーの外を指すアーカイブ項目をスキップしました：</translation>
    </message>
    <message>
        <source>steamcmd.exe notfound.</source>
        <translation>steamcmd.exe が見つかりません。</translation>
    </message>
</context>
<context>
    <name>StopServerDialog</name>
    <message>
        <source>Ending the server by force loses all progress since its last autosave.</source>
        <translation>サーバーを強制終了すると、最後の自動保存以降の進行状況はすべて失われます。</translation>
    </message>
    <message>
        <source>End Server Now</source>
        <translation>今すぐ強制終了</translation>
    </message>
    <message>
        <source>Enable RCON for the Next Start</source>
        <translation>次回の起動で RCON を有効にする</translation>
    </message>
    <message>
        <source>Save and Stop Without the Log&apos;s Word</source>
        <translation>ログの確認なしで保存して停止</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Stop Server</source>
        <translation>サーバーを停止</translation>
    </message>
    <message>
        <source>Ending the server by force.</source>
        <translation>サーバーを強制終了しています。</translation>
    </message>
    <message>
        <source>The server has ended (%1).</source>
        <translation>サーバーが終了しました（%1）。</translation>
    </message>
    <message>
        <source>RCON is enabled in GameUserSettings.ini on port %1. It takes effect when the server starts next; this run can only be ended by force.

%2</source>
        <translation>GameUserSettings.ini で RCON（ポート %1）を有効にしました。サーバーの次回起動時に反映されます。現在実行中のサーバーは強制終了でしか終了できません。

%2</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
</context>
<context>
    <name>TrayKeeper</name>
    <message>
        <source>Harbrix: servers are running</source>
        <translation>Harbrix：サーバーが実行中です</translation>
    </message>
    <message>
        <source>Show Harbrix</source>
        <translation>Harbrix を表示</translation>
    </message>
    <message>
        <source>Quit Harbrix…</source>
        <translation>Harbrix を終了…</translation>
    </message>
</context>
<context>
    <name>Unzip</name>
    <message>
        <source>the archive file could not be read</source>
        <translation>アーカイブ ファイルを読み取れませんでした</translation>
    </message>
    <message>
        <source>the archive&apos;s structure is damaged</source>
        <translation>アーカイブの構造が破損しています</translation>
    </message>
    <message>
        <source>its content does not match its CRC-32 checksum, so the archive is damaged</source>
        <translation>内容が CRC-32 チェックサムと一致しないため、アーカイブが破損しています</translation>
    </message>
    <message>
        <source>the archive reader failed on it</source>
        <translation>アーカイブの読み取り処理でエラーが発生しました</translation>
    </message>
    <message>
        <source>its compressed data is damaged</source>
        <translation>圧縮データが破損しています</translation>
    </message>
    <message>
        <source>its compressed data ends too early</source>
        <translation>圧縮データが途中で終わっています</translation>
    </message>
    <message>
        <source>there was not enough memory to decompress it</source>
        <translation>展開に必要なメモリが不足しています</translation>
    </message>
    <message>
        <source>the archive reader failed with code %1</source>
        <translation>アーカイブの読み取り処理でエラーが発生しました（コード %1）</translation>
    </message>
    <message>
        <source>Cannot unpack %1: it is encrypted, which a SteamCMD archive never is.</source>
        <translation>%1 を展開できません：暗号化されています。SteamCMD のアーカイブが暗号化されていることはありません。</translation>
    </message>
    <message>
        <source>Cannot unpack %1: it is compressed with method %2, which cannot be read; a SteamCMD archive uses the usual method (deflate).</source>
        <translation>%1 を展開できません：読み取れない圧縮方式 %2 で圧縮されています。SteamCMD のアーカイブは通常の方式（deflate）を使用します。</translation>
    </message>
    <message>
        <source>Cannot create directory %1</source>
        <translation>フォルダー %1 を作成できません</translation>
    </message>
    <message>
        <source>Cannot create file %1: %2</source>
        <translation>ファイル %1 を作成できません：%2</translation>
    </message>
    <message>
        <source>Cannot read %1 from the archive: %2</source>
        <translation>アーカイブから %1 を読み取れません：%2</translation>
    </message>
    <message>
        <source>Cannot unpack %1: the archive holds more than %2, far more than SteamCMD; it is not unpacked further.</source>
        <translation>%1 を展開できません：アーカイブの内容が %2 を超えており、SteamCMD としては大きすぎるため、これ以上は展開しません。</translation>
    </message>
    <message>
        <source>Cannot write file %1: %2</source>
        <translation>ファイル %1 に書き込めません：%2</translation>
    </message>
    <message>
        <source>Cannot unpack %1: the archive declares %2 bytes, but it holds %3, so the archive is damaged.</source>
        <translation>%1 を展開できません：アーカイブには %2 バイトと記録されていますが、実際には %3 あるため、アーカイブが破損しています。</translation>
    </message>
    <message>
        <source>Cannot unpack %1: %2.</source>
        <translation>%1 を展開できません：%2。</translation>
    </message>
    <message>
        <source>Cannot read the directory of %1: %2</source>
        <translation>%1 のファイル一覧を読み取れません：%2</translation>
    </message>
    <message>
        <source>Cannot unpack %1: its entries would take %2, more than the %3 that SteamCMD may take.</source>
        <translation>%1 を展開できません：展開後のサイズが %2 になり、SteamCMD に許容される %3 を超えます。</translation>
    </message>
    <message>
        <source>Cannot unpack %1: it would grow from %2 to %3, more than %4 times its size, which no SteamCMD archive does.</source>
        <translation>%1 を展開できません：%2 から %3 に増え、元のサイズの %4 倍を超えます。SteamCMD のアーカイブでこのようなことはありません。</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 を開けません：%2</translation>
    </message>
    <message>
        <source>Cannot read %1: it is not a ZIP archive, or a damaged one</source>
        <translation>%1 を読み取れません：ZIP アーカイブではないか、破損しています</translation>
    </message>
    <message>
        <source>Cannot unpack into %1: it is a link to nowhere</source>
        <translation>%1 に展開できません：リンク先が存在しないリンクです</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>SteamCMD did not tell the latest build within %1.</source>
        <translation>SteamCMD から %1以内に最新ビルドの情報が得られませんでした。</translation>
    </message>
    <message>
        <source>SteamCMD&apos;s cached app information (%1) cannot be removed, so it could hide a new build.</source>
        <translation>SteamCMD のキャッシュされたアプリ情報（%1）を削除できないため、新しいビルドを検出できない可能性があります。</translation>
    </message>
    <message>
        <source>SteamCMD could not be started: %1</source>
        <translation>SteamCMD を起動できませんでした：%1</translation>
    </message>
    <message>
        <source>SteamCMD named no public build of the server (%1; its last line: &quot;%2&quot;).</source>
        <translation>SteamCMD からサーバーの公開ビルドが示されませんでした（%1、最後の行：「%2」）。</translation>
    </message>
</context>
<context>
    <name>UsageGraph</name>
    <message>
        <source>The last hour: CPU share of the whole PC (blue), memory up to the hour&apos;s highest (green) and players online (orange).</source>
        <translation>直近1時間: PC 全体に占める CPU の割合（青）、その1時間の最大を上限とするメモリ（緑）、オンラインのプレイヤー数（オレンジ）。</translation>
    </message>
</context>
<context>
    <name>UsageWarningFields</name>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> GB</translation>
    </message>
    <message>
        <source>Warn when a server holds more of the PC&apos;s memory than</source>
        <translation>サーバーが使う PC のメモリがこの割合を超えたら警告する</translation>
    </message>
    <message>
        <source>Warn when the disk of a world or its backups has less free than</source>
        <translation>ワールドまたはバックアップのディスクの空きがこの量を下回ったら警告する</translation>
    </message>
    <message>
        <source>Warn when a server&apos;s memory is above</source>
        <translation>サーバーのメモリがこれを超えたら警告</translation>
    </message>
    <message>
        <source>Warn when a world&apos;s or its backups&apos; disk has less free than</source>
        <translation>ワールドまたはバックアップのディスクの空きがこれを下回ったら警告</translation>
    </message>
</context>
<context>
    <name>UsageWarnings</name>
    <message>
        <source>Only %1 GB free on the disk of the world (%2)</source>
        <translation>ワールドのディスク（%2）の空きが %1 GB しかありません</translation>
    </message>
    <message>
        <source>Only %1 GB free on the disk of the backups (%2)</source>
        <translation>バックアップのディスク（%2）の空きが %1 GB しかありません</translation>
    </message>
    <message>
        <source>Only %1 GB free on the disk of the world and its backups (%2)</source>
        <translation>ワールドとバックアップのディスク（%2）の空きが %1 GB しかありません</translation>
    </message>
    <message>
        <source>Memory at %1 % of the PC&apos;s (%2 of %3 GB)</source>
        <translation>メモリが PC の %1 % に達しています（%3 GB 中 %2 GB）</translation>
    </message>
</context>
<context>
    <name>WatchLimitFields</name>
    <message>
        <source> times</source>
        <translation> 回</translation>
    </message>
    <message>
        <source> minutes</source>
        <translation> 分</translation>
    </message>
    <message>
        <source>Crash restarts at most</source>
        <translation>クラッシュ時の再起動の最大回数</translation>
    </message>
    <message>
        <source>Crash restarts within</source>
        <translation>クラッシュ時の再起動を数える期間</translation>
    </message>
    <message>
        <source>Minutes between update checks</source>
        <translation>アップデートの確認間隔（分）</translation>
    </message>
    <message>
        <source>Crash restarts: at most</source>
        <translation>クラッシュ時の再起動：最大</translation>
    </message>
    <message>
        <source>Update checks: every</source>
        <translation>アップデートの確認間隔：</translation>
    </message>
    <message>
        <source>within</source>
        <translation>／期間</translation>
    </message>
</context>
<context>
    <name>WebhookPost</name>
    <message>
        <source>Discord asked to wait (HTTP 429).</source>
        <translation>Discord から待つよう求められました (HTTP 429)。</translation>
    </message>
    <message>
        <source>The webhook does not exist (HTTP 404): it was deleted in Discord, or the URL is wrong.</source>
        <translation>Webhook が存在しません (HTTP 404): Discord で削除されたか、URL が間違っています。</translation>
    </message>
    <message>
        <source>Discord refused the webhook&apos;s token (HTTP %1): copy the URL again.</source>
        <translation>Discord が Webhook のトークンを受け付けませんでした (HTTP %1): URL をもう一度コピーしてください。</translation>
    </message>
    <message>
        <source>Discord refused the message (HTTP %1).</source>
        <translation>Discord がメッセージを受け付けませんでした (HTTP %1)。</translation>
    </message>
    <message>
        <source>Discord had a problem (HTTP %1).</source>
        <translation>Discord 側で問題が起きました (HTTP %1)。</translation>
    </message>
    <message>
        <source>The webhook URL redirects elsewhere (HTTP %1): copy it again from Discord.</source>
        <translation>Webhook の URL が別の場所へ転送されます (HTTP %1): Discord からもう一度コピーしてください。</translation>
    </message>
    <message>
        <source>Discord could not be reached: %1</source>
        <translation>Discord に接続できませんでした: %1</translation>
    </message>
    <message>
        <source>This is not a URL: copy the webhook&apos;s URL from Discord.</source>
        <translation>URL ではありません: Discord から Webhook の URL をコピーしてください。</translation>
    </message>
    <message>
        <source>A webhook URL starts with https://, so that its token is never sent in the clear.</source>
        <translation>トークンが暗号化されずに送られることのないよう、Webhook の URL は https:// で始まります。</translation>
    </message>
    <message>
        <source>A webhook URL looks like https://discord.com/api/webhooks/&lt;number&gt;/&lt;token&gt;.</source>
        <translation>Webhook の URL は https://discord.com/api/webhooks/&lt;番号&gt;/&lt;トークン&gt; の形です。</translation>
    </message>
</context>
<context>
    <name>WindowsFirewall</name>
    <message>
        <source>Windows Firewall can be read on Windows only.</source>
        <translation>Windows ファイアウォールは Windows でのみ読み取れます。</translation>
    </message>
    <message>
        <source>Windows Firewall can be changed on Windows only.</source>
        <translation>Windows ファイアウォールは Windows でのみ変更できます。</translation>
    </message>
    <message>
        <source>Windows Firewall&apos;s rules could not be read.</source>
        <translation>Windows ファイアウォールの規則を読み取れませんでした。</translation>
    </message>
    <message>
        <source>The server&apos;s path cannot be given to Windows Firewall.</source>
        <translation>サーバーのパスを Windows ファイアウォールに渡せません。</translation>
    </message>
    <message>
        <source>Windows did not get leave to change its firewall.</source>
        <translation>ファイアウォールの変更が許可されませんでした。</translation>
    </message>
    <message>
        <source>netsh could not be started with administrator rights.</source>
        <translation>netsh を管理者権限で起動できませんでした。</translation>
    </message>
    <message>
        <source>netsh could not be followed.</source>
        <translation>netsh の終了を確認できませんでした。</translation>
    </message>
    <message>
        <source>netsh did not end within two minutes.</source>
        <translation>netsh が 2 分以内に終了しませんでした。</translation>
    </message>
    <message>
        <source>netsh could not add the rule (exit code %1).</source>
        <translation>netsh は規則を追加できませんでした（終了コード %1）。</translation>
    </message>
</context>
<context>
    <name>WorkflowRefusal</name>
    <message>
        <source>A server started from %1 is running (since %2).</source>
        <translation>%1 から起動したサーバーが実行中です（%2 から）。</translation>
    </message>
</context>
<context>
    <name>WorldBackup</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 に書き込めません：%2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 を読み取れません：%2</translation>
    </message>
    <message>
        <source>The backup was cancelled.</source>
        <translation>バックアップをキャンセルしました。</translation>
    </message>
    <message>
        <source>There is no world to back up: %1 is missing.</source>
        <translation>バックアップするワールドがありません：%1 が存在しません。</translation>
    </message>
    <message>
        <source>There is no world to back up: %1 is empty.</source>
        <translation>バックアップするワールドがありません：%1 は空です。</translation>
    </message>
    <message>
        <source>Cannot create the backup folder %1.</source>
        <translation>バックアップ フォルダー %1 を作成できません。</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>%1 を作成できません：%2</translation>
    </message>
    <message>
        <source>Cannot name the backup %1: %2</source>
        <translation>バックアップの名前を %1 にできません：%2</translation>
    </message>
    <message>
        <source>%1 cannot be read, so no backup was deleted.</source>
        <translation>%1 を読み取れないため、バックアップは削除しませんでした。</translation>
    </message>
    <message>
        <source>Cannot create the folder %1, so no backup was deleted.</source>
        <translation>フォルダー %1 を作成できないため、バックアップは削除しませんでした。</translation>
    </message>
    <message>
        <source>Cannot write %1, so no backup was deleted: %2</source>
        <translation>%1 に書き込めないため、バックアップは削除しませんでした: %2</translation>
    </message>
    <message>
        <source>The world cannot be backed up whole: %1</source>
        <translation>ワールド全体をバックアップできません: %1</translation>
    </message>
    <message>
        <source>Left out, as not the world&apos;s data: %1.</source>
        <translation>ワールドのデータではないため含めなかったもの: %1。</translation>
    </message>
    <message>
        <source>%1 is a link to %2, a folder that holds it: the backup would never end.</source>
        <translation>%1 は %2 へのリンクで、自身を含むフォルダーを指しているため、バックアップが終わりません。</translation>
    </message>
    <message>
        <source>Cannot read the folder %1.</source>
        <translation>フォルダー %1 を読み取れません。</translation>
    </message>
    <message>
        <source>%1 (not a regular file)</source>
        <translation>%1（通常のファイルではありません）</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which is missing.</source>
        <translation>%1 は %2 へのリンクですが、リンク先がありません。</translation>
    </message>
    <message>
        <source>%1 (a link to %2, not a regular file)</source>
        <translation>%1（%2 へのリンクで、通常のファイルではありません）</translation>
    </message>
    <message>
        <source>%1 (a link to %2, a file outside the world)</source>
        <translation>%1（ワールドの外にあるファイル %2 へのリンク）</translation>
    </message>
</context>
<context>
    <name>WorldBackupFields</name>
    <message>
        <source>Save and back up the world while the server runs, every</source>
        <translation>サーバーの実行中にワールドを保存してバックアップする間隔：</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> 時間</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> GB</translation>
    </message>
    <message>
        <source>Hours between backups</source>
        <translation>バックアップの間隔（時間）</translation>
    </message>
    <message>
        <source>Backups kept</source>
        <translation>保持するバックアップ数</translation>
    </message>
    <message>
        <source>Space the backups may take</source>
        <translation>バックアップに使用できる容量</translation>
    </message>
    <message>
        <source>Backups kept (the oldest go first)</source>
        <translation>保持するバックアップ数（古いものから削除）</translation>
    </message>
    <message>
        <source>Space the backups may take (the newest is always kept)</source>
        <translation>バックアップに使用できる容量（最新のものは常に保持）</translation>
    </message>
    <message>
        <source> days</source>
        <translation> 日</translation>
    </message>
    <message>
        <source> weeks</source>
        <translation> 週</translation>
    </message>
    <message>
        <source>Hours whose newest backup is kept</source>
        <translation>最新のバックアップを残す時間数</translation>
    </message>
    <message>
        <source>Days whose newest backup is kept</source>
        <translation>最新のバックアップを残す日数</translation>
    </message>
    <message>
        <source>Weeks whose newest backup is kept</source>
        <translation>最新のバックアップを残す週数</translation>
    </message>
    <message>
        <source>Newest backup of each hour kept, for the latest</source>
        <translation>各時間の最新のバックアップを残す期間（直近）</translation>
    </message>
    <message>
        <source>Newest backup of each day kept, for the latest</source>
        <translation>各日の最新のバックアップを残す期間（直近）</translation>
    </message>
    <message>
        <source>Newest backup of each week kept, for the latest</source>
        <translation>各週の最新のバックアップを残す期間（直近）</translation>
    </message>
</context>
<context>
    <name>WorldRestore</name>
    <message>
        <source>Cannot remove what an earlier restore left in %1.</source>
        <translation>以前の復元で %1 に残されたものを削除できません。</translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>フォルダー %1 を作成できません。</translation>
    </message>
    <message>
        <source>%1 holds no saved world.</source>
        <translation>%1 には保存されたワールドがありません。</translation>
    </message>
    <message>
        <source>Cannot move %1 aside: a file in it may be open in another program.</source>
        <translation>%1 を退避できません：中のファイルが別のプログラムで開かれている可能性があります。</translation>
    </message>
    <message>
        <source>Cannot put the restored world in place of %1.</source>
        <translation>復元したワールドを %1 と置き換えられません。</translation>
    </message>
    <message>
        <source>The server in %1 is running, and it writes its world as it runs and when it stops: stop it before you restore a backup.</source>
        <translation>%1 のサーバーが実行中です。サーバーは実行中と停止時にワールドを書き込むため、バックアップを復元する前にサーバーを停止してください。</translation>
    </message>
    <message>
        <source>Backing up the current world first: %1 of %2.</source>
        <translation>先に現在のワールドをバックアップしています：%2 中 %1。</translation>
    </message>
    <message>
        <source>The current world could not be backed up, so nothing was restored: %1</source>
        <translation>現在のワールドをバックアップできなかったため、何も復元しませんでした：%1</translation>
    </message>
    <message>
        <source>Backing up the current world first.</source>
        <translation>先に現在のワールドをバックアップしています。</translation>
    </message>
    <message>
        <source>Unpacking %1.</source>
        <translation>%1 を展開しています。</translation>
    </message>
    <message>
        <source>The world was not restored: %1</source>
        <translation>ワールドを復元できませんでした：%1</translation>
    </message>
    <message>
        <source>The world was restored from %1.</source>
        <translation>%1 からワールドを復元しました。</translation>
    </message>
    <message>
        <source> The world it replaced is backed up in %1.</source>
        <translation>置き換えられたワールドは %1 にバックアップされています。</translation>
    </message>
    <message>
        <source> Skipped, as they would have landed outside the world&apos;s folder: %1.</source>
        <translation>ワールドのフォルダーの外に展開されるため、スキップしました：%1。</translation>
    </message>
    <message numerus="yes">
        <source> Skipped, as they would have landed outside the world&apos;s folder: %1 and %n more.</source>
        <translation>
            <numerusform> ワールドのフォルダーの外に置かれるため、スキップしました: %1 ほか %n 件。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is a link to %2, which is missing.</source>
        <translation>%1 は %2 へのリンクですが、リンク先がありません。</translation>
    </message>
</context>
</TS>
