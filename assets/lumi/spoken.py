"""What every voice file says: file name (letter for letter, as the game asks for it) -> the
words spoken. Misspellings and odd spacing of the names are mended here, and nothing else in
meaning; a name the synthesiser would misread gets its sounds in LEXICON."""
import re

SPOKEN = {
    'ALL THE PIMPLES ARE GONE NOW .mp3': 'All the pimples are gone now!',
    'AMAZING .mp3': 'Amazing!',
    'APPLY SOME BLUSHER .mp3': 'Apply some blusher.',
    'APPLY SOME MASK .mp3': 'Apply some mask.',
    'Amazing mehndi design.mp3': 'Amazing mehndi design!',
    'Apply it on the sticker.mp3': 'Apply it on the sticker.',
    'Apply the sticker on the hand.mp3': 'Apply the sticker on the hand.',
    'Apply the sticker on the leg.mp3': 'Apply the sticker on the leg.',
    'BEAUTIFUL .mp3': 'Beautiful!',
    'CHOOSE A NICE HAIR STYLE.mp3': 'Choose a nice hairstyle.',
    'COOL .mp3': 'Cool!',
    'COOL SHOWER .mp3': 'Cool shower!',
    'Choose some accesories.mp3': 'Choose some accessories.',
    'Choose your favourite shimmer.mp3': 'Choose your favorite shimmer.',
    'Choose your tattoo.mp3': 'Choose your tattoo.',
    'FANTASTIC .mp3': 'Fantastic!',
    'FEELING FRESH .mp3': 'Feeling fresh!',
    'GREAT .mp3': 'Great!',
    'I LOVE THIS .mp3': 'I love this!',
    'I am looking so beautiful.mp3': 'I am looking so beautiful!',
    "IT'S SO SHINY .mp3": "It's so shiny!",
    "IT'S TIME FOR THE SPA TREATMENT.mp3": "It's time for the spa treatment.",
    "It's time to dress up.mp3": "It's time to dress up.",
    'MY EYE BROWS ARE IN SHAPE .mp3': 'My eyebrows are in shape!',
    'NICE 1.mp3': 'Nice one!',
    'PERFECT .mp3': 'Perfect!',
    'PERFECT.mp3': 'Perfect!',
    'PICK A NICE HAIR STYLE .mp3': 'Pick a nice hairstyle.',
    'REMOVE THE PIMPLES .mp3': 'Remove the pimples.',
    'SELECT THE EAR RINGS .mp3': 'Select the earrings.',
    'SHAPE UP THE EYE BROWS .mp3': 'Shape up the eyebrows.',
    'SHOWER TIME  .mp3': 'Shower time!',
    'SPLENDED .mp3': 'Splendid!',
    'Select a nice ring.mp3': 'Select a nice ring.',
    'Select a stylish anklet.mp3': 'Select a stylish anklet.',
    'She is confused in selecting ornaments2.mp3': 'She is confused in selecting ornaments.',
    'She likes to do mehndi2.mp3': 'She likes to do mehndi.',
    'She wants a photoshoot2.mp3': 'She wants a photo shoot.',
    'TERRIFIC .mp3': 'Terrific!',
    'Today is very special day for her2.mp3': 'Today is a very special day for her.',
    'VERY NICE .mp3': 'Very nice!',
    'WIPE IT NICELY .mp3': 'Wipe it nicely.',
    'WIPE IT PROPERLTY.mp3': 'Wipe it properly.',
    'WONDERFUL .mp3': 'Wonderful!',
    'WOW .mp3': 'Wow!',
    'WOW BLUSHER .mp3': 'Wow, blusher!',
    'WOW EYE MASK .mp3': 'Wow, eye mask!',
    'WOW MY FACE IS GLOWING .mp3': 'Wow, my face is glowing!',
    'Wearing ornaments on the special occasion is a trend2.mp3':
        'Wearing ornaments on the special occasion is a trend.',
    'Well done! she likes your creativity, thank you so much.mp3':
        'Well done! She likes your creativity. Thank you so much!',
    'Your selection sense is awesome2.mp3': 'Your selection sense is awesome!',
    'awesome design.mp3': 'Awesome design!',
    'beautiful.mp3': 'Beautiful!',
    'choose a good eye brows.mp3': 'Choose good eyebrows.',
    'choose the beautiful dress.mp3': 'Choose the beautiful dress.',
    'choose the ear rings.mp3': 'Choose the earrings.',
    'febulous design.mp3': 'Fabulous design!',
    'i need to do some  make up to look differnt.mp3': 'I need to do some makeup to look different.',
    'impressive design.mp3': 'Impressive design!',
    'impressive.mp3': 'Impressive!',
    'lumisette.mp3': 'Lumisette!',
    'pick a nice lip stick shade.mp3': 'Pick a nice lipstick shade.',
    'pick the eye lashes.mp3': 'Pick the eyelashes.',
    'pretty.mp3': 'Pretty!',
    'select a beautiful eye shadow.mp3': 'Select a beautiful eye shadow.',
    'select a nice shade of blusher.mp3': 'Select a nice shade of blusher.',
    'select beautiful neckless.mp3': 'Select a beautiful necklace.',
    'select the eye lenses.mp3': 'Select the eye lenses.',
}

# The lines are said a little slower than the voice's own pace (SLOWER times it), for young
# children, except where the recogniser understood the slower line less well than the line at
# the voice's own pace (assets/README.md, "Voices"): those are said at their own pace.
SLOWER = 0.9
OWN_PACE = {
    'Choose your favourite shimmer.mp3',
    'FEELING FRESH .mp3',
    'I LOVE THIS .mp3',
    "IT'S SO SHINY .mp3",
    'MY EYE BROWS ARE IN SHAPE .mp3',
    'Select a nice ring.mp3',
    'Select a stylish anklet.mp3',
    'She is confused in selecting ornaments2.mp3',
    'WOW MY FACE IS GLOWING .mp3',
    'Wearing ornaments on the special occasion is a trend2.mp3',
    'Well done! she likes your creativity, thank you so much.mp3',
    'Your selection sense is awesome2.mp3',
    'choose a good eye brows.mp3',
    'lumisette.mp3',
    'pick the eye lashes.mp3',
    'pretty.mp3',
}

# Names the synthesiser's letter-to-sound rules would get wrong, spelled in Festival's phones
# (syllables with stress): "LOO-mee-set", "MEN-dee".
LEXICON = {
    'lumisette': ((('l', 'uw'), 1), (('m', 'iy'), 0), (('s', 'eh', 't'), 2)),
    'mehndi': ((('m', 'eh', 'n'), 1), (('d', 'iy'), 0)),
}


def words(text):
    """The words of a text as a listener would write them down: lower case, no punctuation."""
    return re.findall(r"[a-z]+(?:'[a-z]+)?", text.lower())


def voice_params(name):
    """A voice row's parameters: its text, its pace and the sounds of the LEXICON names it
    uses."""
    text = SPOKEN.get(name)
    used = sorted(w for w in set(words(text or '')) if w in LEXICON)
    return {'text': text, 'speed': 1.0 if name in OWN_PACE else SLOWER,
            'lexicon': {w: LEXICON[w] for w in used}}
