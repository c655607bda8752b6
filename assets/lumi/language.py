"""The language table: keys to arrays indexed by language id (0..54).

Ids without a translation carry the English text, so any id reads something sensible."""
import plistlib

IDS = (2, 10, 13, 15, 19, 21, 26, 29, 34, 41, 54)
SIZE = 55

TEXTS = {
    'PrivacyPolicy': ('سياسة الخصوصية', 'Datenschutz', 'Privacy Policy', 'Privacidad',
                      'Confidentialité', 'गोपनीयता नीति', 'プライバシー', '개인정보 보호',
                      'Privacybeleid', 'Конфиденциальность', '隐私政策'),
    'Loading': ('جار التحميل...', 'Laden...', 'Loading...', 'Cargando...', 'Chargement...',
                'लोड हो रहा है...', '読み込み中...', '로딩 중...', 'Laden...', 'Загрузка...',
                '加载中...'),
    'Play': ('العب', 'Spielen', 'Play', 'Jugar', 'Jouer', 'खेलें', 'あそぶ', '놀이', 'Spelen',
             'Играть', '开始'),
    'Language': ('اللغة', 'Sprache', 'Language', 'Idioma', 'Langue', 'भाषा', '言語', '언어',
                 'Taal', 'Язык', '语言'),
    'Music': ('موسيقى', 'Musik', 'Music', 'Música', 'Musique', 'संगीत', '音楽', '음악', 'Muziek',
              'Музыка', '音乐'),
    'Sound': ('الصوت', 'Ton', 'Sound', 'Sonido', 'Son', 'ध्वनि', '効果音', '소리', 'Geluid', 'Звук',
              '声音'),
    'Done': ('تم', 'Fertig', 'Done', 'Listo', 'Terminé', 'हो गया', 'できた', '완료', 'Klaar',
             'Готово', '完成'),
    'Title': ('لوميسيت', 'Lumisette', 'Lumisette', 'Lumisette', 'Lumisette', 'लुमिसेट',
              'ルミセット', '루미세트', 'Lumisette', 'Люмисет', '露米赛特'),
    'LanguageName': ('العربية', 'Deutsch', 'English', 'Español', 'Français', 'हिन्दी', '日本語',
                     '한국어', 'Nederlands', 'Русский', '简体中文'),
}


def table():
    out = {}
    for key, texts in TEXTS.items():
        row = [texts[IDS.index(13)]] * SIZE
        for lid, text in zip(IDS, texts):
            row[lid] = text
        out[key] = row
    return out


def language_table(name, p):
    return plistlib.dumps(table(), fmt=plistlib.FMT_XML, sort_keys=True)
