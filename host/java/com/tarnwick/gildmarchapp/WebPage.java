package com.tarnwick.gildmarchapp;

import java.awt.Color;
import java.awt.Font;
import java.awt.FontFormatException;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.GraphicsEnvironment;
import java.awt.Image;
import java.awt.Rectangle;
import java.awt.RenderingHints;
import java.awt.Shape;
import java.awt.geom.Point2D;
import java.awt.geom.Rectangle2D;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.io.StringReader;
import java.net.MalformedURLException;
import java.net.URL;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Hashtable;
import java.util.List;
import java.util.Map;
import javax.swing.JEditorPane;
import javax.swing.text.AttributeSet;
import javax.swing.text.BadLocationException;
import javax.swing.text.Document;
import javax.swing.text.Element;
import javax.swing.text.ElementIterator;
import javax.swing.text.Position;
import javax.swing.text.StyleConstants;
import javax.swing.text.View;
import javax.swing.text.ViewFactory;
import javax.swing.text.html.HTML;
import javax.swing.text.html.HTMLDocument;
import javax.swing.text.html.HTMLEditorKit;
import javax.swing.text.html.ImageView;
import javax.swing.text.html.StyleSheet;

/**
 * One page of the web view, laid out by Swing's HTML support at the view's
 * width and painted into a picture (this works headless). Pages are plain
 * HTML: text, headings, lists, tables, links and pictures. Nothing is fetched
 * while a page is laid out: its pictures come from the map it is given (the
 * loader read the allowed ones beforehand), style sheets are never imported,
 * frames and embedded objects are dropped, and no script ever runs.
 */
public final class WebPage {
    /** Device pixels: a taller page is cut there. */
    static final int MAX_HEIGHT = 16384;
    private static final String FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    private static String fontFamily;

    private final JEditorPane pane;
    private final BufferedImage picture;
    private final float density;

    private WebPage(JEditorPane pane, BufferedImage picture, float density) {
        this.pane = pane;
        this.picture = picture;
        this.density = density;
    }

    /**
     * Lays the page out at `width` device pixels (`density` of them a page
     * pixel) and paints it, at least `minHeight` pixels tall, on white.
     * `pictures` holds the pictures the page may show, by their address.
     */
    public static WebPage render(String html, URL base, Map<URL, Image> pictures, int width, int minHeight,
            float density) {
        JEditorPane pane = new JEditorPane();
        pane.setEditable(false);
        pane.setEditorKit(new PlainKit());
        HTMLDocument document = (HTMLDocument) pane.getEditorKit().createDefaultDocument();
        document.setBase(base);
        // The page's own charset tag must not restart the read: the text is already decoded.
        document.putProperty("IgnoreCharsetDirective", Boolean.TRUE);
        document.putProperty("imageCache", new Hashtable<>(pictures));
        try {
            pane.getEditorKit().read(new StringReader(html), document, 0);
        } catch (IOException | BadLocationException e) {
            HostLog.line("web view: the page could not be read: " + e.getMessage());
        }
        pane.setDocument(document);
        int pageWidth = Math.max(1, Math.round(width / density));
        pane.setSize(pageWidth, Short.MAX_VALUE);
        int pageHeight = pane.getPreferredSize().height;
        pane.setSize(pageWidth, pageHeight);
        int height = Math.min(MAX_HEIGHT, Math.max(minHeight, Math.round(pageHeight * density)));
        BufferedImage picture = new BufferedImage(Math.max(1, width), Math.max(1, height), BufferedImage.TYPE_INT_ARGB);
        Graphics2D g = picture.createGraphics();
        g.setColor(Color.WHITE);
        g.fillRect(0, 0, picture.getWidth(), picture.getHeight());
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_INTERPOLATION, RenderingHints.VALUE_INTERPOLATION_BILINEAR);
        g.setRenderingHint(RenderingHints.KEY_FRACTIONALMETRICS, RenderingHints.VALUE_FRACTIONALMETRICS_ON);
        g.scale(density, density);
        pane.paint(g);
        g.dispose();
        return new WebPage(pane, picture, density);
    }

    public int width() {
        return picture.getWidth();
    }

    public int height() {
        return picture.getHeight();
    }

    /** The rows from `top` on, `rows` of them, as 0xAARRGGBB pixels; past the page's end they are white. */
    public int[] window(int top, int rows) {
        int[] pixels = new int[width() * rows];
        Arrays.fill(pixels, 0xFFFFFFFF);
        int from = Math.max(0, Math.min(top, height()));
        int count = Math.max(0, Math.min(rows, height() - from));
        if (count > 0) {
            picture.getRGB(0, from, width(), count, pixels, 0, width());
        }
        return pixels;
    }

    /** The address of the link drawn at this page pixel (device pixels from the page's top-left), or null. */
    public String linkAt(int x, int y) {
        Point2D point = new Point2D.Float(x / density, y / density);
        int at = pane.getUI().viewToModel2D(pane, point, new Position.Bias[1]);
        HTMLDocument document = (HTMLDocument) pane.getDocument();
        for (int candidate : new int[] {at - 1, at}) {
            if (candidate < 0 || !covers(candidate, point)) {
                continue;
            }
            Element run = document.getCharacterElement(candidate);
            Object anchor = run.getAttributes().getAttribute(HTML.Tag.A);
            if (anchor instanceof AttributeSet) {
                Object href = ((AttributeSet) anchor).getAttribute(HTML.Attribute.HREF);
                if (href != null) {
                    return absolute(document.getBase(), href.toString());
                }
            }
        }
        return null;
    }

    /** Whether the character at `position` is drawn under the point. */
    private boolean covers(int position, Point2D point) {
        try {
            Rectangle2D start = pane.modelToView2D(position);
            Rectangle2D end = pane.modelToView2D(Math.min(position + 1, pane.getDocument().getLength()));
            if (start == null || end == null || start.getY() != end.getY()) {
                return false;
            }
            return point.getX() >= start.getX() && point.getX() <= end.getX() && point.getY() >= start.getY()
                    && point.getY() <= start.getY() + start.getHeight();
        } catch (BadLocationException e) {
            return false;
        }
    }

    private static String absolute(URL base, String href) {
        try {
            return base == null ? href : new URL(base, href).toString();
        } catch (MalformedURLException e) {
            return href;
        }
    }

    /** The addresses of the page's pictures, resolved against its base. */
    public static List<URL> pictureAddresses(String html, URL base) {
        List<URL> addresses = new ArrayList<>();
        HTMLDocument document = (HTMLDocument) new PlainKit().createDefaultDocument();
        document.setBase(base);
        document.putProperty("IgnoreCharsetDirective", Boolean.TRUE);
        try {
            new PlainKit().read(new StringReader(html), document, 0);
        } catch (IOException | BadLocationException e) {
            return addresses;
        }
        ElementIterator elements = new ElementIterator(document);
        for (Element element = elements.first(); element != null; element = elements.next()) {
            AttributeSet attributes = element.getAttributes();
            if (attributes.getAttribute(StyleConstants.NameAttribute) != HTML.Tag.IMG) {
                continue;
            }
            Object src = attributes.getAttribute(HTML.Attribute.SRC);
            if (src == null) {
                continue;
            }
            try {
                addresses.add(new URL(base, src.toString()));
            } catch (MalformedURLException e) {
                HostLog.line("web view: picture address " + src + " is not an address");
            }
        }
        return addresses;
    }

    /** The family every page is set in: the CJK face the engine's labels fall back to, where it is installed. */
    static synchronized String fontFamily() {
        if (fontFamily == null) {
            fontFamily = "SansSerif";
            File file = new File(FONT_FILE);
            if (file.isFile()) {
                try {
                    Font[] faces = Font.createFonts(file);
                    GraphicsEnvironment.getLocalGraphicsEnvironment().registerFont(faces[0]);
                    fontFamily = faces[0].getFamily();
                } catch (FontFormatException | IOException e) {
                    HostLog.line("web view: cannot read " + FONT_FILE + ": " + e.getMessage());
                }
            }
        }
        return fontFamily;
    }

    /** The HTML kit with nothing that reaches outside the page. */
    static final class PlainKit extends HTMLEditorKit {
        private static final long serialVersionUID = 1L;

        @Override
        public Document createDefaultDocument() {
            StyleSheet styles = new ClosedStyleSheet();
            styles.addStyleSheet(getStyleSheet());
            styles.addRule("body { font-family: \"" + fontFamily() + "\"; margin: 4px; }");
            HTMLDocument document = new HTMLDocument(styles);
            document.setParser(getParser());
            // Read in one go on the caller's thread.
            document.setAsynchronousLoadPriority(-1);
            return document;
        }

        @Override
        public ViewFactory getViewFactory() {
            return new PlainFactory();
        }
    }

    /** Style sheets linked or imported by a page are never fetched. */
    static final class ClosedStyleSheet extends StyleSheet {
        private static final long serialVersionUID = 1L;

        @Override
        public void importStyleSheet(URL url) {
            HostLog.line("web view: style sheet " + url + " not fetched");
        }
    }

    /** Pictures load at once from the page's map; frames and embedded objects show nothing. */
    static final class PlainFactory extends HTMLEditorKit.HTMLFactory {
        @Override
        public View create(Element element) {
            Object tag = element.getAttributes().getAttribute(StyleConstants.NameAttribute);
            if (tag == HTML.Tag.IMG) {
                ImageView view = new ImageView(element);
                view.setLoadsSynchronously(true);
                return view;
            }
            if (tag == HTML.Tag.OBJECT || tag == HTML.Tag.FRAME) {
                return new EmptyView(element);
            }
            return super.create(element);
        }
    }

    /** A view that takes no room and draws nothing. */
    static final class EmptyView extends View {
        EmptyView(Element element) {
            super(element);
        }

        @Override
        public float getPreferredSpan(int axis) {
            return 0;
        }

        @Override
        public void paint(Graphics g, Shape allocation) {}

        @Override
        public Shape modelToView(int pos, Shape a, Position.Bias b) {
            Rectangle r = a.getBounds();
            return new Rectangle(r.x, r.y, 0, r.height);
        }

        @Override
        public int viewToModel(float x, float y, Shape a, Position.Bias[] bias) {
            bias[0] = Position.Bias.Forward;
            return getStartOffset();
        }
    }
}
