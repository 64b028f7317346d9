// The toolbar popup: starts quick input for the tab, and shows the tab's
// last fill box by box: what was written (a password masked) and why, or
// why the box was left alone. The words for the engine's names are here.
'use strict';

const kItems = {
  SeiKanji: '姓（漢字）', MeiKanji: '名（漢字）', SeiKana: '姓（かな）', MeiKana: '名（かな）',
  SeiRomaji: '姓（ローマ字）', MeiRomaji: '名（ローマ字）', NickName: 'ニックネーム', Sex: '性別',
  MailAccount: 'メールアドレスの@の前', MailDomain: 'メールアドレスの@の後',
  MobileMailAccount: '携帯メールの@の前', MobileMailDomain: '携帯メールの@の後',
  BirthYear: '生まれた年', BirthMonth: '生まれた月', BirthDay: '生まれた日',
  ZipUpper: '郵便番号の上3桁', ZipLower: '郵便番号の下4桁', ToDouHuKen: '都道府県',
  ShiKuGun: '市区郡', ChouSon: '町村', BanChi: '番地', Building: '建物名',
  LoginId: 'ログインID', LoginPassword: 'パスワード',
  Tel1: '電話番号の市外局番', Tel2: '電話番号の市内局番', Tel3: '電話番号の加入者番号',
  Fax1: 'FAX番号の市外局番', Fax2: 'FAX番号の市内局番', Fax3: 'FAX番号の加入者番号',
  Mobile1: '携帯電話番号の1つ目', Mobile2: '携帯電話番号の2つ目', Mobile3: '携帯電話番号の3つ目',
  Job: '職業', Industry: '業種', JobType: '職種', Marriage: '結婚', BloodType: '血液型',
};

// Items that are usually filled together have a name of their own.
const kJoinedItems = {
  'SeiKanji+MeiKanji': '氏名（漢字）', 'SeiKana+MeiKana': '氏名（かな）',
  'SeiRomaji+MeiRomaji': '氏名（ローマ字）', 'MeiRomaji+SeiRomaji': '氏名（ローマ字）',
  'MailAccount+MailDomain': 'メールアドレス', 'MobileMailAccount+MobileMailDomain': '携帯メールアドレス',
  'ZipUpper+ZipLower': '郵便番号', 'Tel1+Tel2+Tel3': '電話番号', 'Fax1+Fax2+Fax3': 'FAX番号',
  'Mobile1+Mobile2+Mobile3': '携帯電話番号', 'BirthYear+BirthMonth+BirthDay': '生年月日',
  'BirthMonth+BirthDay': '誕生日',
};

// The words of a form's name, longest first where two words make one.
const kFormatWords = {
  kanji: '漢字', hiragana: 'ひらがな', katakana: 'カタカナ', romaji: 'ローマ字',
  upper: '大文字', lower: '小文字', capitalised: '頭文字だけ大文字', space: '全角スペース区切り',
  halfspace: '半角スペース区切り', givenfirst: '名・姓の順', text: 'そのまま', plain: 'ハイフンなし',
  hyphen: 'ハイフンあり', joined: '続けて', short: '「都道府県」なし', address: 'アドレス全体',
  western: '西暦', 'era-year': '和暦の年', era: '元号つき', number: '数字', 'two-digit': '2桁',
  'slash-padded': '1990/04/01の形', slash: '1990/4/1の形', 'hyphen-padded': '1990-04-01の形',
  digits: '19900401の形', 'dot-padded': '1990.04.01の形', age: '年齢', zodiac: '星座',
  'zodiac-kana': '星座（かな）', word: '言葉', fullwidth: '全角', reading: 'よみ', choice: '選択肢',
};

const kSignals = {
  label: 'ラベル', name: 'name属性', autocomplete: 'autocomplete属性', placeholder: '入力例（placeholder）',
  correction: 'このページで以前に直した内容', password: 'パスワード欄（ログインパスワードを入力）',
  next: '前の欄の続き', class: 'class属性', type: '入力欄の種類',
  'aria-label': 'aria-label属性', 'aria-labelledby': 'aria-labelledbyで指す要素', title: 'title属性',
};

const kReasons = {
  'no-label': 'ラベルがありません',
  'other-person': '本人以外の人の欄です',
  'other-choice': '同じ質問のほかの選択肢を選びました',
  'own-words': 'ご自分の言葉で書く欄です',
  conflict: '手がかりが食い違っています',
  'over-limit': '欄の数が上限を超えています',
  'not-in-profile': 'プロフィールにこの項目がありません',
  'remembered-empty': '以前このページで空欄に直しました',
  unrecognised: '何の欄か分かりませんでした',
  'not-fillable': '入力する種類の欄ではありません',
  hidden: '画面に表示されていない欄です',
  'does-not-fit': '値がこの欄の入力制限（文字数・形式）に合いません',
};

function itemWords(item) {
  if (kJoinedItems[item]) return kJoinedItems[item];
  return item.split('+').map((part) => kItems[part] || part).join('＋');
}

function formatWords(format) {
  const parts = format.split('-');
  const words = [];
  for (let i = 0; i < parts.length; ++i) {
    const pair = `${parts[i]}-${parts[i + 1]}`;
    if (i + 1 < parts.length && kFormatWords[pair]) {
      words.push(kFormatWords[pair]);
      ++i;
    } else {
      words.push(kFormatWords[parts[i]] || parts[i]);
    }
  }
  return words.join('・');
}

function signalWords(control) {
  let words = kSignals[control.signal] || control.signal;
  if (control.evidence) words += `「${control.evidence}」`;
  if (control.word) words += `の「${control.word}」`;
  return words;
}

function boxWords(control) {
  const name = control.name ? control.name : '（名前なし）';
  return `${name} ${control.type || control.tag}`;
}

function valueWords(control) {
  if (!control.filled) return '（空欄）';
  if (control.checked) return 'チェック';
  if (control.option >= 0) return control.value || `${control.option + 1}番目の選択肢`;
  return control.value;
}

function whyWords(control) {
  if (!control.filled) return kReasons[control.reason] || control.reason || '';
  const what = control.item ? `${itemWords(control.item)}（${formatWords(control.format)}）` : '';
  const why = control.signal ? `${signalWords(control)}から` : '';
  return [what, why].filter(Boolean).join(' ― ');
}

function cell(row, text, kind) {
  const td = document.createElement('td');
  td.className = kind;
  td.textContent = text;
  row.appendChild(td);
}

function show(record) {
  const out = document.getElementById('last-fill');
  if (!record || !Array.isArray(record.documents)) return;
  out.textContent = '';
  const when = document.createElement('p');
  when.textContent = `${new Date(record.when).toLocaleString('ja-JP')} に入力`;
  out.appendChild(when);
  for (const doc of record.documents) {
    const page = document.createElement('p');
    page.className = 'page';
    page.textContent = doc.url;
    out.appendChild(page);
    if (!doc.controls.some((control) => control.reason !== 'not-fillable')) {
      const none = document.createElement('p');
      none.textContent = '入力する欄はありませんでした。';
      out.appendChild(none);
      continue;
    }
    const table = document.createElement('table');
    const head = table.insertRow();
    for (const title of ['欄', '入力した値', '理由']) {
      const th = document.createElement('th');
      th.textContent = title;
      head.appendChild(th);
    }
    for (const control of doc.controls) {
      if (control.reason === 'not-fillable') continue;  // buttons and hidden fields
      const row = table.insertRow();
      if (!control.filled) row.className = 'empty';
      cell(row, boxWords(control), 'box');
      cell(row, valueWords(control), 'value');
      cell(row, whyWords(control), 'why');
    }
    out.appendChild(table);
  }
}

// The toolbar opens the popup for the active tab; "?tab=N" names another
// (a page of its own shows it so, for tests and pictures).
async function tabShown() {
  const named = new URLSearchParams(location.search).get('tab');
  if (named !== null) return Number(named);
  const [tab] = await api.tabs.query({ active: true, currentWindow: true });
  return tab ? tab.id : -1;
}

async function start() {
  const tab = await tabShown();
  if (!Number.isInteger(tab) || tab < 0) return;
  document.getElementById('quick-input').addEventListener('click', () => {
    api.runtime.sendMessage({ channel: 'hakobune', type: 'quickInput', tab }).catch(() => {});
    window.close();
  });
  show(await api.runtime.sendMessage({ channel: 'hakobune', type: 'lastFill', tab }));
}

start();
