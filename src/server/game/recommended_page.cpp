/*
 * Keeps one static HTML page as text inside the program and hands it out without reading a file.
 */
#include "server/game/recommended_page.h"

namespace dashlings::server {

// The view points at a string literal, so it stays valid for the whole run, and a call neither
// allocates nor copies.
std::string_view recommendedPage() {
    // The text begins right after the opening parenthesis, so no blank line precedes the doctype.
    // A closing parenthesis directly followed by a double quote would end the literal early. The
    // page declares UTF-8, so its Japanese must be stored as UTF-8 too.
    return R"(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>Recommended</title>
<style>
  html, body { margin: 0; background-color: #FFF6E0; color: #33254A; font-size: 12px; }
  .bar { padding: 10px 16px; height: 30px; line-height: 30px; background-color: #33254A; color: #FFF6E0;
         font-size: 18px; font-weight: bold; }
  .close { display: block; float: right; padding: 0 16px; border-radius: 15px; background-color: #FFD23F;
           color: #33254A; font-size: 13px; text-decoration: none; }
  .card { margin: 12px 16px 0 16px; padding: 8px 12px; line-height: 18px; background-color: #FFFFFF;
          border-left: 8px solid #33254A; }
  .name { font-size: 15px; line-height: 22px; font-weight: bold; }
</style>
</head>
<body>
<div class="bar"><a class="close" href="velmoc:close">Close / とじる</a>Recommended / おすすめ</div>
<div class="card" style="border-left-color: #FF5A5F">
  <div class="name">Dashlings with friends</div>
  <div>Start dashlings-server, and have everyone play with --server.</div>
  <div>同じサーバーにつないで、友だちと4人で対戦しよう。</div>
</div>
<div class="card" style="border-left-color: #3F8CFF">
  <div class="name">Meet the whole cast</div>
  <div>Six racers to level up and dress, each with a knack of its own.</div>
  <div>6人のキャラクターを育てて、着せかえよう。</div>
</div>
<div class="card" style="border-left-color: #39C6A5">
  <div class="name">A new ranking every day</div>
  <div>The daily ranking starts afresh at five each morning.</div>
  <div>デイリーランキングは毎朝5時にスタート。</div>
</div>
</body>
</html>
)";
}

}  // namespace dashlings::server
