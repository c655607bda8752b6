"""Recipe name -> function(name, params) -> bytes of the file."""
from . import language, particles, pic_body, pic_extra, pic_face, pic_tools, pic_ui, skeleton
from . import sounds


def _picture(fn):
    return lambda name, p: fn(p).png_bytes()


PICTURES = {
    'button': pic_ui.button, 'slim_arrow': pic_ui.slim_arrow, 'frame': pic_ui.frame,
    'panel': pic_ui.panel, 'sparkle': pic_ui.sparkle_pic, 'star_pic': pic_ui.star_pic,
    'shadow': pic_ui.shadow, 'blank': pic_ui.blank, 'soft_disc': pic_ui.soft_disc,
    'ring_pic': pic_ui.ring_pic, 'dim': pic_ui.dim, 'popup_box': pic_ui.popup_box,
    'spinner': pic_ui.spinner, 'hue_track': pic_ui.hue_track, 'hue_thumb': pic_ui.hue_thumb,
    'background': pic_ui.background, 'title': pic_ui.title, 'language': pic_ui.language,
    'splash': pic_ui.splash,
    'layer': pic_face.layer, 'thumb': pic_face.thumb, 'figure_char': pic_face.figure_char,
    'category_button': pic_face.category_button, 'pimple_spot': pic_face.pimple_spot,
    'tool': pic_tools.tool, 'spa_tool': pic_tools.spa_tool,
    'limb': pic_body.limb, 'limb_thumb': pic_body.limb_thumb, 'tattoo': pic_body.tattoo,
    'stencil': pic_body.stencil, 'tattoo_button': pic_body.tattoo_button,
    'star_overlay': pic_body.star_overlay, 'big_star': pic_body.big_star,
    'effect_thumb': pic_body.effect_thumb, 'bg_thumb': pic_body.bg_thumb,
    'photo_frame': pic_body.photo_frame,
    'level_tile': pic_extra.level_tile, 'ornament_button': pic_extra.ornament_button,
    'particle_shape': pic_extra.particle_shape, 'skeleton_page': pic_extra.skeleton_page,
}

def _font_file(name, p):
    with open(p['file'], 'rb') as f:
        return f.read()


RECIPES = {k: _picture(v) for k, v in PICTURES.items()}
RECIPES['font_file'] = _font_file
RECIPES.update({
    'voice': sounds.voice, 'sfx': sounds.sfx, 'music': sounds.music,
    'particle': particles.particle, 'language_table': language.language_table,
    'skeleton_json': skeleton.skeleton_json, 'skeleton_atlas': skeleton.skeleton_atlas,
})
